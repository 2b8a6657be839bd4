#pragma once
// The workshop's home screen: the buttons that lead to the workshop, the orders, the car park and
// the task list. The task-list button is usable only while a parked car is in the workshop.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "screens/order_screens.h"

namespace wrenchly {

class MainScreen : public engine::Component {
  WRENCHLY_COMPONENT(MainScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;

  // The task-list button is usable only while a parked car is in the workshop.
  bool TaskListButtonInteractable() const { return _taskListButtonInteractable; }
  void SetTaskListButtonInteractable(bool on);
  OrdersScreen* OrdersScreenComponent() const { return _ordersScreen.Get(); }

 private:
  engine::Ref<engine::Button> _showDetailsButton, _ordersButton, _parkingButton, _taskListButton;
  bool _taskListButtonInteractable = false;
  engine::Ref<OrdersScreen> _ordersScreen;
};

// The main screen's task-list button, reached from anywhere; a scene without the screen is fine.
void SetTaskListButtonInteractable(const engine::World& world, bool on);

}  // namespace wrenchly
