#pragma once
// Selling a repaired auction car: online after a rewarded advertisement (a tenth of the price
// on top), at once for the total, or through a dealer who pays a fifth on top after 1 to 24
// hours.
#include <cstdint>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace wrenchly {

class ParkingPlace;

class SellScreen : public engine::Component {
  WRENCHLY_COMPONENT(SellScreen)
 public:
  enum class SellType : int32_t { Ebay = 0, Quick = 1, Dealer = 2 };

  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Shows the screen for the place's car; a car already with the dealer is offered no sale.
  void Init(ParkingPlace* place);
  // The money a sale of `sellType` pays.
  int32_t GetReward(SellType sellType) const;
  void StartSelling(SellType sellType);
  // Pays the sale and frees the place.
  void Sell();
  // Hands the car to the place's timed dealer sale.
  void DealerSelling();

  ParkingPlace* Place() const { return _place.Get(); }
  float TotalPrice() const { return _totalPrice; }
  engine::Button* EbayButton() const { return _ebayButton.Get(); }
  engine::Button* QuickButton() const { return _quickButton.Get(); }
  engine::Button* WaitkButton() const { return _waitkButton.Get(); }
  engine::Event<> CarSoldAction;

 private:
  int32_t BasePrice() const;
  // The panel the screen manager keeps for this screen (the screen's own object without one).
  engine::SceneObject& Panel() const;
  void Hide();

  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Text> _carName;
  engine::Ref<engine::Image> _carImage;
  engine::Ref<engine::Text> _carPrice, _sparePartCost, _totalCost;
  engine::Ref<engine::Text> _worksCost;  // the line between the car's price and the total
  engine::Ref<engine::Button> _ebayButton, _quickButton, _waitkButton;
  engine::Ref<engine::Text> _sellPrice_1, _sellPrice_2, _sellPrice_3;
  float _totalPrice = 0;
  engine::Ref<ParkingPlace> _place;
  SellType _currentSellType = SellType::Ebay;
};
WRENCHLY_ENUM_NAMES(SellScreen::SellType, "Ebay", "Quick", "Dealer")

// The sell screen component of the world's interface, when there is one.
SellScreen* FindSellScreen(const engine::World& world);

}  // namespace wrenchly
