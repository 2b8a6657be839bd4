#include "screens/gui_manager.h"

#include "core/game_manager.h"
#include "core/scene_singleton.h"
#include "core/static_data.h"
#include "screens/main_screen.h"
#include "screens/parking_screens.h"

namespace wrenchly {

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

void ShowScreenIn(const engine::World& world, ScreenType screenType) {
  if (auto* gui = GuiManager::Instance(world)) gui->ShowScreen(screenType);
}

GuiManager* GuiManager::Instance(const engine::World& world) { return SceneSingleton<GuiManager>(world); }

void GuiManager::Fields(engine::FieldList& f) {
  f("_newOrder", _newOrder);
  f("_loading", _loading);
  f("_mainScreen", _mainScreen);
  f("_unmountScreen", _unmountScreen);
  f("_inventoryScreen", _inventoryScreen);
  f("_storageScreen", _storageScreen);
  f("_auctionScreen", _auctionScreen);
  f("_parkingcreen", _parkingcreen);
  f("_mapScreen", _mapScreen);
  f("_taskList", _taskList);
  f("_sellScreen", _sellScreen);
  f("_unmountCanvas", _unmountCanvas);
  f("_enviropment", _enviropment);
  f("_noParkingPlacePopup", _noParkingPlacePopup);
  f("_repairCompletePopup", _repairCompletePopup);
  f("_losePopup", _losePopup);
  f("_losePopupOkButton", _losePopupOkButton);
  f("_noMoneyPopup", _noMoneyPopup);
  f("_noMoneyPopupCloseButton", _noMoneyPopupCloseButton);
}

MainScreen* GuiManager::MainScreenComponent() const {
  return _mainScreen ? _mainScreen->GetComponent<MainScreen>() : nullptr;
}

ParkingScreen* GuiManager::ParkingScreenComponent() const {
  return _parkingcreen ? _parkingcreen->GetComponent<ParkingScreen>() : nullptr;
}

void GuiManager::Start() {
  UpdateGoldLabels();
  if (auto* ok = _losePopupOkButton.Get()) ok->onClick.AddListener([this] { SetShown(_losePopup.Get(), false); });
  if (auto* close = _noMoneyPopupCloseButton.Get())
    close->onClick.AddListener([this] { SetShown(_noMoneyPopup.Get(), false); });
}

void GuiManager::CloseAllScreens() {
  for (auto* screen : {_mainScreen.Get(), _inventoryScreen.Get(), _unmountScreen.Get(), _storageScreen.Get(),
                       _parkingcreen.Get(), _auctionScreen.Get(), _mapScreen.Get(), _taskList.Get()})
    SetShown(screen, false);
}

void GuiManager::ShowScreen(ScreenType screenType) {
  CloseAllScreens();
  engine::SceneObject* screen = _mainScreen.Get();
  switch (screenType) {
    case ScreenType::MainScreen:
    case ScreenType::GarageScreen:
    case ScreenType::CollectionScreen: break;
    case ScreenType::MapScreen: screen = _mapScreen.Get(); break;
    case ScreenType::InventoryScreen: screen = _inventoryScreen.Get(); break;
    case ScreenType::UnmountScreen: screen = _unmountScreen.Get(); break;
    case ScreenType::StorageScreen: screen = _storageScreen.Get(); break;
    case ScreenType::ParkingScreen: screen = _parkingcreen.Get(); break;
    case ScreenType::AuctionScreen: screen = _auctionScreen.Get(); break;
    case ScreenType::TaskList:
      if (auto* taskList = _taskList ? _taskList->GetComponent<TaskListScreen>() : nullptr) taskList->Init();
      break;
    default: throw engine::ArgumentOutOfRange("screen", static_cast<int32_t>(screenType));
  }
  engine::Log::Debugf("Show screen {}", engine::EnumToString(screenType));
  SetShown(screen, true);
}

void GuiManager::UpdateGoldLabels() {
  _goldLabelText = std::to_string(StaticData::Gold());
  if (auto* gm = GameManager::Instance(world())) gm->SetDataDirty();
}

}  // namespace wrenchly
