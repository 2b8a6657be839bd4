#pragma once
// The parking screen and the two popups of the parking flow, as far as parking places and the
// orders board drive them. Their cards and labels come with the interface.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class ParkingScreen : public engine::Component {
  WRENCHLY_COMPONENT(ParkingScreen)
 public:
  void Fields(engine::FieldList& f) override {
    f("_backButton", _backButton);
    f("_buyForGold", _buyForGold);
  }
  void Awake() override;
  void OnEnable() override { AddParkingItem(); }
  // Rebuilds the cards of the bought places and the offer of the next place.
  void AddParkingItem();

  int CardCount() const { return _cardCount; }
  // The price offered for the next place, or empty when every place the player may own is bought.
  const std::string& BuyPlacePriceValue() const { return _buyPlacePriceValue; }
  int RebuildCount() const { return _rebuildCount; }
  engine::Event<> ParkingOpened;

 private:
  engine::Ref<engine::Button> _backButton, _buyForGold;
  int _cardCount = 0;
  int _rebuildCount = 0;
  std::string _buyPlacePriceValue;
};

class RepairCompletePopup : public engine::Component {
  WRENCHLY_COMPONENT(RepairCompletePopup)
 public:
  void Fields(engine::FieldList& f) override { f("_closeButton", _closeButton); }
  void Awake() override;
  // Shows the popup with the reward paid.
  void Init(int reward);
  const std::string& RewardText() const { return _rewardText; }

 private:
  engine::Ref<engine::Button> _closeButton;
  std::string _rewardText;
};

class NoParkingPlacePopup : public engine::Component {
  WRENCHLY_COMPONENT(NoParkingPlacePopup)
 public:
  void Fields(engine::FieldList& f) override {
    f("_closeParkingPlacePopup", _closeParkingPlacePopup);
    f("_buyParkinglPace", _buyParkinglPace);
  }
  void Start() override;
  // The popup's buy button: off to the parking screen, where a place can be bought.
  void OnBuyButtonClick();

 private:
  engine::Ref<engine::Button> _closeParkingPlacePopup, _buyParkinglPace;
};

// Lists the faults of the car in work; shown over the main screen only while a parked car is in
// the workshop.
class TaskListScreen : public engine::Component {
  WRENCHLY_COMPONENT(TaskListScreen)
 public:
  void Init();
};

}  // namespace wrenchly
