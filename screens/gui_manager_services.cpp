// The screen manager's answers to the floors below it: the popups and screens the rules, the
// orders board and the workshop ask for through their interfaces.
#include "screens/gui_manager.h"

#include "core/tutorial_progress.h"
#include "parking/parking_manager.h"
#include "screens/main_screen.h"
#include "screens/workshop_screens.h"
#include "trade/storage_screen.h"

namespace wrenchly {

engine::SceneObject* GuiManager::NoParkingPlacePopupObject() const {
  NoParkingPlacePopup* popup = NoParkingPlacePopupComponent();
  return popup ? &popup->gameObject() : nullptr;
}

void GuiManager::ShowRepairComplete(int32_t reward) {
  // The job is done: nothing left to buy for it.
  if (ShopPanel* panel = Shop()) panel->Close();
  if (RepairCompletePopup* popup = RepairComplete()) popup->Init(reward);
  Celebrate(true);
}

void GuiManager::ShowOrderFailed(int32_t charged) {
  engine::SceneObject* popup = LosePopup();
  if (auto* failed = popup ? popup->GetComponent<OrderFailedPopup>() : nullptr) failed->Init(charged);
  else SetShown(popup, true);
}

void GuiManager::Celebrate(bool withSound) {
  if (Celebration* burst = _celebration.Get()) burst->Play(withSound);
}

void GuiManager::ShowAuctionCarRepaired() {
  if (ShopPanel* panel = Shop()) panel->Close();
  ParkingManager* manager = ParkingManager::Instance(world());
  // The tutorial's own slides lead the player from the repaired car to its sale; the
  // announcement would stand over them and hold the game.
  AuctionRepairedPopup* popup = _auctionRepairedPopup.Get();
  if (popup && !TutorialProgress::Running(world())) popup->Init(manager ? manager->currentSlotInWork.Get() : nullptr);
  Celebrate(true);
}

void GuiManager::AddParkingItem() {
  if (ParkingScreen* screen = ParkingScreenComponent()) screen->AddParkingItem();
}

void GuiManager::SetTaskListButtonInteractable(bool on) {
  if (MainScreen* main = MainScreenComponent()) main->SetTaskListButtonInteractable(on);
}

void GuiManager::ArrangeForMode(GameMode mode) { ArrangeScreensForMode(world(), mode); }

void GuiManager::ShowShopPart(ParametersKeeper* car, CarPart* part) {
  if (ShopPanel* panel = Shop()) panel->Init(car, part);
}

void GuiManager::OpenStorageFor(CarPart* part) {
  engine::SceneObject* screen = StorageScreen();
  if (auto* storage = screen ? screen->GetComponent<wrenchly::StorageScreen>() : nullptr) storage->Init(part);
  ShowScreen(ScreenType::StorageScreen);
}

void GuiManager::ShowOrderDetails(Order* order, OrderAction action) {
  MainScreen* main = MainScreenComponent();
  OrdersScreen* screen = main ? main->OrdersScreenComponent() : nullptr;
  if (OrderDetails* details = screen ? screen->OrderDetailsPopup() : nullptr) details->Init(order, std::move(action));
}

void GuiManager::HideOrdersScreen() {
  if (MainScreen* main = MainScreenComponent())
    if (OrdersScreen* screen = main->OrdersScreenComponent()) SetShown(&screen->gameObject(), false);
}

}  // namespace wrenchly
