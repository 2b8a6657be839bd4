#pragma once
// The workshop's home screen. For now it holds the state the rest of the game sets on it (the
// task-list button's interactable flag, the orders screen); its buttons and panels come with the
// interface.
#include "engine/scene/scene.h"
#include "screens/order_screens.h"

namespace wrenchly {

class MainScreen : public engine::Component {
  WRENCHLY_COMPONENT(MainScreen)
 public:
  void Fields(engine::FieldList& f) override;

  // The task-list button is usable only while a parked car is in the workshop.
  bool TaskListButtonInteractable() const { return _taskListButtonInteractable; }
  void SetTaskListButtonInteractable(bool on);
  OrdersScreen* OrdersScreenComponent() const { return _ordersScreen.Get(); }

 private:
  bool _taskListButtonInteractable = false;
  engine::Ref<OrdersScreen> _ordersScreen;
};

// The main screen's task-list button, reached from anywhere; a scene without the screen is fine.
void SetTaskListButtonInteractable(const engine::World& world, bool on);

}  // namespace wrenchly
