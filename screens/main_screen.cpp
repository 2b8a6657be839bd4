/*
 * Connects the buttons of the home screen and the map to the screens they open. MainScreen adds
 * its listeners once in Start and then decides every frame whether the car's tools are visible. On
 * the map a press travels from the engine button through MapButton's OnClick to MapScreen, which
 * picks the auction and opens its screen. The auctions themselves are reached through the hooks in
 * MapAuctions, and an unset hook is skipped.
 */
#include "screens/main_screen.h"

#include "core/game_manager.h"
#include "core/widgets.h"
#include "screens/garage_choice.h"
#include "screens/gui_manager.h"
#include "screens/order_screens.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

void MainScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_showDetailsButton", _showDetailsButton);
  f("_showBodyButton", _showBodyButton);
  f("_mapButton", _mapButton);
  f("_ordersButton", _ordersButton);
  f("_parkingButton", _parkingButton);
  f("_inventoryButton", _inventoryButton);
  f("_collectionButton", _collectionButton);
  f("_taskListButton", _taskListButton);
  f("_garagesButton", _garagesButton);
  f("_leftPanel", _leftPanel);
  f("_bottomPanel", _bottomPanel);
  f("_taskListButtonInteractable", _taskListButtonInteractable);
  f("_ordersScreen", _ordersScreen);
}

// A button missing from the scene is passed over. The managers are looked up at each press rather
// than captured, so a press without a manager does nothing.
void MainScreen::Start() {
  if (auto* b = _showDetailsButton.Get())
    b->onClick.AddListener([this] {
      if (auto* gm = GameManager::Instance(world())) gm->SwitchGameMode(GameMode::Unmount);
    });
  if (auto* b = _inventoryButton.Get())
    b->onClick.AddListener([this] {
      if (auto* gui = GuiManager::Instance(world())) SetShown(gui->InventoryScreen(), true);
    });
  if (auto* b = _ordersButton.Get())
    b->onClick.AddListener([this] {
      GuiManager* gui = GuiManager::Instance(world());
      if (gui) SetShown(gui->NewOrder(), false);
      if (auto* screen = _ordersScreen.Get()) SetShown(&screen->gameObject(), true);
    });
  if (auto* b = _parkingButton.Get())
    b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::ParkingScreen); });
  if (auto* b = _mapButton.Get()) b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::MapScreen); });
  if (auto* b = _garagesButton.Get())
    b->onClick.AddListener([this] {
      if (auto* garages = GarageChoice::Of(world())) garages->OpenGaragePicker();
    });
  if (auto* b = _taskListButton.Get()) {
    // The flag can be set before this runs, by the scene field or by the setter, so it is applied
    // to the button here.
    b->interactable = _taskListButtonInteractable;
    b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::TaskList); });
  }
}

void MainScreen::Update() {
  GameManager* gm = GameManager::Instance(world());
  // Without a game manager this stays null, which makes the condition below false and hides the
  // panel.
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  // The car's tools only while a car stands on the lift: a car parked or sold from it leaves the
  // workshop's record of it behind, but nothing to repair.
  SetShown(_leftPanel.Get(), core && core->Car && core->ParamsKeeper());
}

// The flag is stored even when there is no button, since the getter and Start read it. The
// comparison for the log must come before the assignment, or no change would be noticed.
void MainScreen::SetTaskListButtonInteractable(bool on) {
  if (auto* b = _taskListButton.Get()) b->interactable = on;
  if (_taskListButtonInteractable != on) engine::Log::Debugf("Task list button {}", on ? "enabled" : "disabled");
  _taskListButtonInteractable = on;
}

void MapButton::Awake() {
  _btn = GetComponent<engine::Button>();
  if (auto* b = _btn.Get())
    b->onClick.AddListener([this] {
      engine::Log::Debug("1");
      if (OnClick.HasListeners()) {
        engine::Log::Debug("2");
        OnClick.Raise();
      }
    });
}

void MapButton::Start() {
  // The hook is tried once, so it has to be set before this button starts. The button at sibling
  // index 4, for example, follows auction 2.
  if (MapAuctions::followTimer) MapAuctions::followTimer(world(), AuctionIndex(), *this);
}

void MapButton::SetTimerLabel(float time) { SetCountdown(_timerLabel.Get(), HoursMinutesSeconds(time), time); }

void MapScreen::Awake() {
  for (const auto& ref : _mapButtons) {
    MapButton* button = ref.Get();
    if (!button) continue;
    // The listener keeps a reference instead of the raw pointer and resolves it again at the
    // press, so a button that is gone by then ends the handler.
    engine::Ref<MapButton> target = button;
    button->OnClick.Add([this, target] {
      engine::Log::Debug("3");
      MapButton* b = target.Get();
      if (!b) return;
      // The choice comes before the screen change, so that the auction is already current when its
      // screen opens.
      if (MapAuctions::choose) MapAuctions::choose(world(), b->AuctionIndex());
      ShowScreenIn(world(), ScreenType::AuctionScreen);
    });
  }
  if (auto* back = _backButton.Get())
    back->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::MainScreen); });
}

}  // namespace wrenchly
