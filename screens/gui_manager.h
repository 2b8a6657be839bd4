#pragma once
// The screen manager: every screen and popup of the interface, the switch between screens, and
// the labels that show the player's money. Screens and popups are scene objects; showing one is
// showing its object.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game_ui.h"
#include "core/screen_type.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "orders/orders_ui.h"
#include "screens/feedback.h"
#include "screens/parking_screens.h"
#include "trade/shop_panel.h"
#include "workshop/workshop_ui.h"

namespace wrenchly {

class MainScreen;
class ParkingScreen;
class ParkingPlace;

// Marks a scene object as the screen ShowScreen shows for its type; a subsystem adds its own
// screen this way without the screen manager knowing it.
class ScreenRegistration : public engine::Component {
  WRENCHLY_COMPONENT(ScreenRegistration)
 public:
  ScreenType screenType = ScreenType::MainScreen;
  void Fields(engine::FieldList& f) override { f("screenType", screenType); }
};

class GuiManager : public engine::Component, public GameUi, public WorkshopUi, public OrdersUi {
  WRENCHLY_COMPONENT(GuiManager)
 public:
  static GuiManager* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void Start() override;
  // The money bar follows the money: a change made anywhere shows by the end of its frame.
  void LateUpdate() override;

  // Hides every switched screen, then shows the one asked for (the main screen for the kinds
  // that have no screen of their own).
  void ShowScreen(ScreenType screenType) override;
  void CloseAllScreens();
  // Writes the money into every gold label; every refresh schedules a save.
  void UpdateGoldLabels() override;

  engine::SceneObject* NewOrder() const { return _newOrder.Get(); }
  engine::SceneObject* Loading() const override { return _loading.Get(); }
  engine::SceneObject* MainScreenObject() const { return _mainScreen.Get(); }
  MainScreen* MainScreenComponent() const;
  engine::SceneObject* UnmountScreen() const { return _unmountScreen.Get(); }
  engine::SceneObject* InventoryScreen() const { return _inventoryScreen.Get(); }
  engine::SceneObject* StorageScreen() const override { return _storageScreen.Get(); }
  engine::SceneObject* AuctionScreen() const override { return _auctionScreen.Get(); }
  engine::SceneObject* ParkingScreenObject() const override { return _parkingcreen.Get(); }
  ParkingScreen* ParkingScreenComponent() const;
  engine::SceneObject* MapScreen() const { return _mapScreen.Get(); }
  engine::SceneObject* TaskList() const { return _taskList.Get(); }
  engine::SceneObject* SellScreen() const override { return _sellScreen.Get(); }
  engine::SceneObject* UnmountCanvas() const { return _unmountCanvas.Get(); }
  const std::vector<engine::Ref<engine::SceneObject>>& Enviropment() const { return _enviropment; }
  NoParkingPlacePopup* NoParkingPlacePopupComponent() const { return _noParkingPlacePopup.Get(); }
  RepairCompletePopup* RepairComplete() const { return _repairCompletePopup.Get(); }
  engine::SceneObject* LosePopup() const override { return _losePopup.Get(); }
  engine::SceneObject* NoMoneyPopup() const override { return _noMoneyPopup.Get(); }
  engine::Image* PressIndicator() const override { return _pressIndicator.Get(); }
  ShopPanel* Shop() const { return _shopPanel.Get(); }
  void SetShop(ShopPanel* panel) { _shopPanel = panel; }
  const std::vector<engine::Ref<engine::Text>>& GoldLabels() const { return _goldLabels; }
  // The screen ShowScreen shows for `type`; the main screen for the kinds without their own.
  engine::SceneObject* ScreenFor(ScreenType type) const;
  // Every switched screen, in the order CloseAllScreens hides them.
  std::vector<engine::SceneObject*> SwitchedScreens() const;
  // What the gold labels read since the last refresh.
  const std::string& GoldLabelText() const { return _goldLabelText; }
  // True while the player looks at the workshop itself: its main or unmount screen is shown and
  // no other screen (the orders board, the inventory, the task list, the sell screen, ...) lies
  // over it.
  bool WorkshopScreenOnTop() const override;

  // --- what the floors below ask of the interface (gui_manager_services.cpp) ---
  engine::SceneObject* NoParkingPlacePopupObject() const override;
  void ShowRepairComplete(int32_t reward) override;
  void ShowOrderFailed(int32_t charged) override;
  void Celebrate(bool withSound) override;
  void ShowAuctionCarRepaired() override;
  Celebration* CelebrationComponent() const { return _celebration.Get(); }
  void AddParkingItem() override;
  void SetTaskListButtonInteractable(bool on) override;
  void ArrangeForMode(GameMode mode) override;
  void ShowShopPart(ParametersKeeper* car, CarPart* part) override;
  void OpenStorageFor(CarPart* part) override;
  void ShowOrderDetails(Order* order, OrderAction action) override;
  void HideOrdersScreen() override;

 private:
  engine::Ref<engine::SceneObject> _newOrder, _loading;
  engine::Ref<engine::SceneObject> _mainScreen, _unmountScreen, _inventoryScreen, _storageScreen, _auctionScreen,
      _parkingcreen, _mapScreen, _taskList, _sellScreen;
  engine::Ref<engine::SceneObject> _unmountCanvas;
  std::vector<engine::Ref<engine::SceneObject>> _enviropment;
  engine::Ref<NoParkingPlacePopup> _noParkingPlacePopup;
  engine::Ref<RepairCompletePopup> _repairCompletePopup;
  engine::Ref<engine::SceneObject> _losePopup;
  engine::Ref<engine::Button> _losePopupOkButton;
  engine::Ref<engine::SceneObject> _noMoneyPopup;
  engine::Ref<engine::Button> _noMoneyPopupCloseButton;
  engine::Ref<engine::Button> _camerButton;
  engine::Ref<engine::Image> _pressIndicator;
  engine::Ref<Celebration> _celebration;
  engine::Ref<AuctionRepairedPopup> _auctionRepairedPopup;
  engine::Ref<ShopPanel> _shopPanel;
  std::vector<engine::Ref<engine::Text>> _goldLabels;
  std::string _goldLabelText;
  int32_t _shownGold = 0;
};

// Opens the sale of a parked car on the sell screen. ConnectScreens sets the hook when the game
// has its sell screen; until then the request is only logged.
struct SellScreenHook {
  static inline std::function<void(engine::SceneObject& sellScreen, ParkingPlace* place)> init;
};
void OpenSellScreen(const engine::World& world, ParkingPlace* place);

}  // namespace wrenchly
