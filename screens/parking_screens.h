#pragma once
// The parking screen (one card per bought place, and the offer of the next place) and the two
// popups of the parking flow.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class ParkingPlace;

class ParkingSlotItem : public engine::Component {
  WRENCHLY_COMPONENT(ParkingSlotItem)
 public:
  void Fields(engine::FieldList& f) override;
  void Init(ParkingPlace* place, int ind);
  void UpdateInfo(ParkingPlace* place);
  void Update() override;

  ParkingPlace* Place() const;
  void SetPlace(ParkingPlace* place);
  engine::Image* ParkingImage() const { return _parkingImage.Get(); }
  engine::Image* CarShadow() const { return _carShadow.Get(); }
  engine::Text* CarName() const { return _carName.Get(); }
  engine::Text* StatusText() const { return _statusText.Get(); }
  engine::Button* SellButton() const { return _sellButton.Get(); }

  engine::Ref<engine::Button> PressToWinButton;

 private:
  void ShowSellLabel(ParkingPlace* place);

  engine::Ref<ParkingPlace> _parkingPlace;
  engine::Ref<engine::Image> _parkingImage, _carShadow;
  engine::Ref<engine::Text> _carName, _statusText;
  engine::Ref<engine::Button> _btn, _sellButton;
  engine::Ref<engine::Text> _countdown;
};

class ParkingScreen : public engine::Component {
  WRENCHLY_COMPONENT(ParkingScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override { AddParkingItem(); }
  void OnDisable() override { RemoveItems(); }
  // Rebuilds the cards of the bought places and the offer of the next place.
  void AddParkingItem();
  void RemoveItems();

  engine::Transform* SlotContainer() const { return _slotContainer ? &_slotContainer->transform() : nullptr; }
  engine::Button* BuyForGold() const { return _buyForGold.Get(); }
  int CardCount() const { return _cardCount; }
  // The price offered for the next place, or empty when every place the player may own is bought.
  const std::string& BuyPlacePriceValue() const { return _buyPlacePriceText; }
  int RebuildCount() const { return _rebuildCount; }
  engine::Event<> ParkingOpened;

 private:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::SceneObject> _slotContainer, _slotItemTemplate;
  engine::Ref<engine::Button> _buyForGold;
  engine::Ref<engine::Text> _buyPlacePriceValue;
  int _cardCount = 0;
  int _rebuildCount = 0;
  std::string _buyPlacePriceText;
};

class RepairCompletePopup : public engine::Component {
  WRENCHLY_COMPONENT(RepairCompletePopup)
 public:
  void Fields(engine::FieldList& f) override {
    f("_closeButton", _closeButton);
    f("_rewardText", _rewardText);
  }
  void Awake() override;
  // Shows the popup with the reward paid.
  void Init(int reward);
  std::string RewardText() const { return _rewardText ? _rewardText->text : std::string(); }

 private:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _rewardText;
};

// The order's time ran out: says what the missing parts cost the player.
class OrderFailedPopup : public engine::Component {
  WRENCHLY_COMPONENT(OrderFailedPopup)
 public:
  void Fields(engine::FieldList& f) override { f("_chargedText", _chargedText); }
  void Init(int32_t charged);
  std::string ChargedText() const { return _chargedText ? _chargedText->text : std::string(); }

 private:
  engine::Ref<engine::Text> _chargedText;
};

// An auction car is whole again: its name, and its sale one tap away.
class AuctionRepairedPopup : public engine::Component {
  WRENCHLY_COMPONENT(AuctionRepairedPopup)
 public:
  void Fields(engine::FieldList& f) override {
    f("_carName", _carName);
    f("_sellButton", _sellButton);
    f("_laterButton", _laterButton);
  }
  void Awake() override;
  void Init(ParkingPlace* place);
  ParkingPlace* Place() const;

 private:
  engine::Ref<engine::Text> _carName;
  engine::Ref<engine::Button> _sellButton, _laterButton;
  engine::Ref<ParkingPlace> _place;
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

}  // namespace wrenchly
