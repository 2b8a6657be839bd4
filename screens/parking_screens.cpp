#include "screens/parking_screens.h"

#include "engine/core/text_format.h"
#include "parking/parking_manager.h"
#include "screens/gui_manager.h"

namespace wrenchly {

void ParkingScreen::Awake() {
  if (auto* back = _backButton.Get())
    back->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::MainScreen); });
  if (auto* buy = _buyForGold.Get())
    buy->onClick.AddListener([this] {
      if (auto* manager = ParkingManager::Instance(world())) manager->BuyParkingPlace();
    });
}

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
  // Once the player owns as many places as allowed, the offer goes for good.
  if (_buyPlacePriceValue.empty())
    if (auto* buy = _buyForGold.Get()) buy->gameObject().SetActive(false);
  ++_rebuildCount;
  engine::Log::Debugf("Parking screen shows {} places; next place {}", _cardCount,
                      _buyPlacePriceValue.empty() ? std::string("not offered") : _buyPlacePriceValue);
  if (ParkingOpened.HasListeners()) ParkingOpened.Raise();
}

void RepairCompletePopup::Awake() {
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

void RepairCompletePopup::Init(int reward) {
  SetShown(&gameObject(), true);
  _rewardText = std::to_string(reward);
  engine::Log::Debugf("Repair complete, reward {}", reward);
}

void NoParkingPlacePopup::Start() {
  if (auto* close = _closeParkingPlacePopup.Get())
    close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
  if (auto* buy = _buyParkinglPace.Get()) buy->onClick.AddListener([this] { OnBuyButtonClick(); });
}

void NoParkingPlacePopup::OnBuyButtonClick() {
  SetShown(&gameObject(), false);
  ShowScreenIn(world(), ScreenType::ParkingScreen);
}

void TaskListScreen::Init() {
  ParkingManager* manager = ParkingManager::Instance(world());
  SetShown(&gameObject(), manager && manager->currentSlotInWork);
}

}  // namespace wrenchly
