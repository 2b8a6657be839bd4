#include "screens/main_screen.h"

#include "screens/gui_manager.h"
#include "screens/order_screens.h"

namespace wrenchly {

void MainScreen::Fields(engine::FieldList& f) {
  f("_taskListButtonInteractable", _taskListButtonInteractable);
  f("_ordersScreen", _ordersScreen);
}

void MainScreen::SetTaskListButtonInteractable(bool on) {
  if (_taskListButtonInteractable != on) engine::Log::Debugf("Task list button {}", on ? "enabled" : "disabled");
  _taskListButtonInteractable = on;
}

void SetTaskListButtonInteractable(const engine::World& world, bool on) {
  GuiManager* gui = GuiManager::Instance(world);
  if (MainScreen* main = gui ? gui->MainScreenComponent() : nullptr) main->SetTaskListButtonInteractable(on);
}

}  // namespace wrenchly
