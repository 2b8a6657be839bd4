#include "screens/parking_screens.h"

#include "engine/core/text_format.h"
#include "parking/parking_manager.h"
#include "screens/gui_manager.h"

namespace wrenchly {

void ParkingScreen::AddParkingItem() {
  ParkingManager* manager = ParkingManager::Instance(world());
  _cardCount = 0;
  _buyPlacePriceValue.clear();
  if (manager) {
    for (ParkingPlace* place : manager->ParkingSlots())
      if (place->Bought()) ++_cardCount;
    if (_cardCount < manager->MaxPlace())
      for (ParkingPlace* place : manager->ParkingSlots())
        if (!place->Bought()) {
          _buyPlacePriceValue = engine::FloatToText(place->PlacePrice());
          break;
        }
  }
  ++_rebuildCount;
  engine::Log::Debugf("Parking screen shows {} places; next place {}", _cardCount,
                      _buyPlacePriceValue.empty() ? std::string("not offered") : _buyPlacePriceValue);
  if (ParkingOpened.HasListeners()) ParkingOpened.Raise();
}

void RepairCompletePopup::Init(int reward) {
  SetShown(&gameObject(), true);
  _rewardText = std::to_string(reward);
  engine::Log::Debugf("Repair complete, reward {}", reward);
}

void NoParkingPlacePopup::OnBuyButtonClick() {
  SetShown(&gameObject(), false);
  if (auto* gui = GuiManager::Instance(world())) gui->ShowScreen(ScreenType::ParkingScreen);
}

void TaskListScreen::Init() {
  ParkingManager* manager = ParkingManager::Instance(world());
  SetShown(&gameObject(), manager && manager->currentSlotInWork);
}

}  // namespace wrenchly
