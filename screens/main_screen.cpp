#include "screens/main_screen.h"

#include "core/game_manager.h"
#include "screens/gui_manager.h"
#include "screens/order_screens.h"

namespace wrenchly {

void MainScreen::Fields(engine::FieldList& f) {
  f("_showDetailsButton", _showDetailsButton);
  f("_ordersButton", _ordersButton);
  f("_parkingButton", _parkingButton);
  f("_taskListButton", _taskListButton);
  f("_taskListButtonInteractable", _taskListButtonInteractable);
  f("_ordersScreen", _ordersScreen);
}

void MainScreen::Start() {
  if (auto* b = _showDetailsButton.Get())
    b->onClick.AddListener([this] {
      if (auto* gm = GameManager::Instance(world())) gm->SwitchGameMode(GameMode::Unmount);
    });
  if (auto* b = _ordersButton.Get())
    b->onClick.AddListener([this] {
      GuiManager* gui = GuiManager::Instance(world());
      if (gui) SetShown(gui->NewOrder(), false);
      if (auto* screen = _ordersScreen.Get()) SetShown(&screen->gameObject(), true);
    });
  if (auto* b = _parkingButton.Get())
    b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::ParkingScreen); });
  if (auto* b = _taskListButton.Get()) {
    b->interactable = _taskListButtonInteractable;
    b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::TaskList); });
  }
}

void MainScreen::SetTaskListButtonInteractable(bool on) {
  if (auto* b = _taskListButton.Get()) b->interactable = on;
  if (_taskListButtonInteractable != on) engine::Log::Debugf("Task list button {}", on ? "enabled" : "disabled");
  _taskListButtonInteractable = on;
}

void SetTaskListButtonInteractable(const engine::World& world, bool on) {
  GuiManager* gui = GuiManager::Instance(world);
  if (MainScreen* main = gui ? gui->MainScreenComponent() : nullptr) main->SetTaskListButtonInteractable(on);
}

}  // namespace wrenchly
