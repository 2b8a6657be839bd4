#pragma once
// The shop panel: the small card that opens when a part is selected in the workshop. It shows
// the selected part (in mount mode: the fitting loose parts, stepped through with the arrows)
// and buys a new part of the selected kind from the shop. It belongs to the workshop's own
// screens and to the car it was opened for: it closes itself when another screen comes up or
// that car leaves the lift, and the player can close it.
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class InventoryItem;

class ShopPanel : public engine::Component {
  WRENCHLY_COMPONENT(ShopPanel)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;
  void LateUpdate() override;

  // Opens the panel for the part the player has just selected; the car is not read.
  void Init(ParametersKeeper* currentCar, CarPart* currentCarPart);
  void UpdatewDetailInfo();
  void MoveLeft();
  void MoveRight();
  void OnBuyButtonClick();
  void Close();
  // False once the player has left the workshop's screen or the panel's car has left the lift.
  bool StillServesTheWorkshop() const;
  // Shop templates of the same kind (none for body parts: the shop does not sell them).
  std::vector<CarPart*> GetCarPartFromShopList(CarPart* currentCarPart) const;
  // Loose parts of the same kind, best condition first (none for body parts).
  std::vector<CarPart*> GetCarPartFromStorage(CarPart* currentCarPart) const;

  int CurIndex() const { return _curIndex; }
  CarPart* BasePart() const { return _basePart.Get(); }
  // The part the labels show: the loose part at the arrows' position in mount mode, else the
  // selected part; none when nothing fits.
  CarPart* ShownPart() const;

 private:
  engine::Ref<engine::Text> _conditionValueLabel, _priceValueLabel;
  engine::Ref<engine::Text> _nameValueLabel;  // which part the panel is about
  engine::Ref<engine::Button> _leftArrow, _rightArrow, _buyButton;
  engine::Ref<engine::Image> _partImage;
  engine::Ref<engine::SceneObject> _confirmPanel;
  engine::Ref<engine::Button> _okButton, _closeButton;
  engine::Ref<engine::SceneObject> _car;  // the car on the lift when the panel opened
  std::vector<engine::Ref<CarPart>> _partsFromShop;
  engine::Ref<CarPart> _currentShopPart, _selectedDetail;
  int32_t _curIndex = 0;
  engine::Ref<CarPart> _basePart;
};

// Holds a list of cards; nothing reads it.
class Shop : public engine::Component {
  WRENCHLY_COMPONENT(Shop)
 public:
  void Fields(engine::FieldList& f) override;

 private:
  std::vector<engine::Ref<InventoryItem>> _shopItems;
};

}  // namespace wrenchly
