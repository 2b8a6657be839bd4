/*
 * Switches the interface between screens and keeps the gold labels equal to the money in
 * StaticData. ShowScreen hides what SwitchedScreens collects and then shows the object ScreenFor
 * picks; both of those read the ScreenRegistration components beside the manager's own fields, so
 * a registered screen is hidden and shown like the rest. Start wires the buttons and fills the
 * labels, and from then on LateUpdate compares the money with _shownGold, which UpdateGoldLabels
 * sets.
 */
#include "screens/gui_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/scene_singleton.h"
#include "core/static_data.h"
#include "screens/main_screen.h"
#include "screens/workshop_screens.h"
#include "screens/parking_screens.h"
#include "trade/shop_panel.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

void OpenSellScreen(const engine::World& world, ParkingPlace* place) {
  GuiManager* gui = GuiManager::Instance(world);
  engine::SceneObject* sell = gui ? gui->SellScreen() : nullptr;
  // The hook is tested too, because calling an empty std::function throws std::bad_function_call.
  if (!sell || !SellScreenHook::init) {
    engine::Log::Warning("There is no sell screen to open");
    return;
  }
  SellScreenHook::init(*sell, place);
}

GuiManager* GuiManager::Instance(const engine::World& world) { return SceneSingleton<GuiManager>(world); }

// _goldLabelText and _shownGold are left out, since UpdateGoldLabels derives both from the money.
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
  f("_celebration", _celebration);
  f("_auctionRepairedPopup", _auctionRepairedPopup);
  f("_camerButton", _camerButton);
  f("_pressIndicator", _pressIndicator);
  f("_shopPanel", _shopPanel);
  f("_goldLabels", _goldLabels);
}

void GuiManager::Awake() {
  // The game's screens need these types known by name even where no screen uses them yet.
  (void)engine::ComponentType::Of<ScreenRegistration>();
}

// Null both when the reference is empty and when its object carries no MainScreen, so callers need
// only one test.
MainScreen* GuiManager::MainScreenComponent() const {
  return _mainScreen ? _mainScreen->GetComponent<MainScreen>() : nullptr;
}

ParkingScreen* GuiManager::ParkingScreenComponent() const {
  return _parkingcreen ? _parkingcreen->GetComponent<ParkingScreen>() : nullptr;
}

void GuiManager::Start() {
  // _shownGold starts at 0, so with no money LateUpdate would see no difference and leave the
  // labels unwritten; this first refresh covers that case.
  UpdateGoldLabels();
  if (auto* ok = _losePopupOkButton.Get()) ok->onClick.AddListener([this] { SetShown(_losePopup.Get(), false); });
  if (auto* close = _noMoneyPopupCloseButton.Get())
    close->onClick.AddListener([this] { SetShown(_noMoneyPopup.Get(), false); });
  if (auto* camera = _camerButton.Get())
    camera->onClick.AddListener([this] {
      // Looked up at each click, so the button does nothing while there is no game manager or no
      // constructor core.
      GameManager* gm = GameManager::Instance(world());
      if (CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr) core->NextCamera();
    });
}

void GuiManager::LateUpdate() {
  // Most money changes refresh the labels themselves; this catches the ones that do not (a part
  // bought or sold in the workshop), so the bar never shows a stale sum.
  if (StaticData::Gold() != _shownGold) UpdateGoldLabels();
}

bool GuiManager::WorkshopScreenOnTop() const {
  if (!IsShown(_mainScreen.Get()) && !IsShown(_unmountScreen.Get())) return false;
  for (engine::SceneObject* screen : SwitchedScreens())
    if (screen != _mainScreen.Get() && screen != _unmountScreen.Get() && IsShown(screen)) return false;
  // Neither the orders board nor the sell screen is among the fields SwitchedScreens lists, so
  // each gets its own test.
  MainScreen* main = MainScreenComponent();
  OrdersScreen* orders = main ? main->OrdersScreenComponent() : nullptr;
  if (orders && IsShown(&orders->gameObject())) return false;
  return !IsShown(_sellScreen.Get());
}

engine::SceneObject* GuiManager::ScreenFor(ScreenType type) const {
  // A registration wins over the manager's own field for the same type; if two share a type, the
  // first one found is used.
  for (ScreenRegistration* r : world().FindAllOf<ScreenRegistration>(true))
    if (r->screenType == type) return &r->gameObject();
  switch (type) {
    case ScreenType::MapScreen: return _mapScreen.Get();
    case ScreenType::InventoryScreen: return _inventoryScreen.Get();
    case ScreenType::UnmountScreen: return _unmountScreen.Get();
    case ScreenType::StorageScreen: return _storageScreen.Get();
    case ScreenType::ParkingScreen: return _parkingcreen.Get();
    case ScreenType::AuctionScreen: return _auctionScreen.Get();
    default: return _mainScreen.Get();
  }
}

std::vector<engine::SceneObject*> GuiManager::SwitchedScreens() const {
  std::vector<engine::SceneObject*> out;
  // Skips empty references and repeats: a screen that is both a field and registered keeps its
  // place among the fields and is listed once.
  auto add = [&out](engine::SceneObject* s) {
    if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  for (auto* s : {_mainScreen.Get(), _inventoryScreen.Get(), _unmountScreen.Get(), _storageScreen.Get(),
                  _parkingcreen.Get(), _auctionScreen.Get(), _mapScreen.Get(), _taskList.Get()})
    add(s);
  for (ScreenRegistration* r : world().FindAllOf<ScreenRegistration>(true)) add(&r->gameObject());
  return out;
}

void GuiManager::CloseAllScreens() {
  for (engine::SceneObject* screen : SwitchedScreens()) SetShown(screen, false);
}

void GuiManager::ShowScreen(ScreenType screenType) {
  CloseAllScreens();
  auto value = static_cast<int32_t>(screenType);
  // TaskList is the upper bound, so a kind added after it in the enum would be refused until this
  // line changes.
  if (value < 0 || value > static_cast<int32_t>(ScreenType::TaskList)) throw engine::ArgumentOutOfRange("screen", value);
  // Init runs after CloseAllScreens, which hides the task list as well, so whatever Init shows
  // stays shown. The screen shown below is then the main one, without asking ScreenFor.
  if (screenType == ScreenType::TaskList)
    if (auto* taskList = _taskList ? _taskList->GetComponent<TaskListScreen>() : nullptr) taskList->Init();
  engine::SceneObject* screen = screenType == ScreenType::TaskList ? _mainScreen.Get() : ScreenFor(screenType);
  engine::Log::Debugf("Show screen {}", engine::EnumToString(screenType));
  SetShown(screen, true);
}

void GuiManager::UpdateGoldLabels() {
  // Recording the sum is what quiets LateUpdate: while it differs from the money, every frame
  // would refresh the labels and mark the data dirty again.
  _shownGold = StaticData::Gold();
  _goldLabelText = std::to_string(_shownGold);
  for (const auto& ref : _goldLabels)
    if (engine::Text* label = ref.Get()) label->text = _goldLabelText;
  if (auto* gm = GameManager::Instance(world())) gm->SetDataDirty();
}

}  // namespace wrenchly
