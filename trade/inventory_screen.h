#pragma once
// The inventory: one card per loose part the player owns in the garage, filtered by repair node
// (and, with the this-car switch, by the car in the workshop); a part is sold after a
// confirmation.
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"

namespace wrenchly {

class InventoryItem : public engine::Component {
  WRENCHLY_COMPONENT(InventoryItem)
 public:
  void Fields(engine::FieldList& f) override;
  void Init(CarPart* carPart);
  CarPart* Part() const { return _carPart.Get(); }
  void SetPart(CarPart* part) { _carPart = part; }
  engine::Event<InventoryItem*> SellPart;

 private:
  engine::Ref<engine::Text> _conditionValueLabel, _nameValueLabel, _priceValueLabel;
  engine::Ref<engine::SceneObject> _brokenBadge;
  engine::Ref<engine::Image> _renderImage;
  engine::Ref<engine::Button> _sellButton;
  engine::Ref<CarPart> _carPart;
};

class InventoryScreen : public engine::Component {
  WRENCHLY_COMPONENT(InventoryScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnDisable() override { Clear(); }

  void Init();
  void ShowConfirmPanel(InventoryItem* item);
  void Sort(CarPart::Node nodeType);
  void Sort();
  void Sort(bool thisCar);
  void Clear();
  void RemoveInventoryItem(InventoryItem* part);

  const std::vector<engine::Ref<InventoryItem>>& Items() const { return _inventoryItems; }
  bool OnlyThisCar() const { return _onlyThisCar; }

 private:
  void RefreshLayout();
  // The empty-list text is shown exactly when no card is.
  void UpdateEmptyText();
  void ShowWhere(bool (*test)(const CarPart&, const InventoryScreen&));

  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::SceneObject> _inventoryItemTemplate;
  engine::Ref<engine::SceneObject> _container;
  engine::Ref<engine::Button> _allDetails, _engine, _gearBox, _brakes, _suspension, _clutch, _wheels, _exhaust;
  engine::Ref<engine::Toggle> _thisCarToggle;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::vector<engine::Ref<InventoryItem>> _inventoryItems;
  bool _onlyThisCar = false;
  CarPart::Node _currentNode = CarPart::Node::Engine;
  engine::Ref<ParametersKeeper> curCar;
  engine::Ref<engine::SceneObject> _confirmPanel;
  engine::Ref<engine::Button> _yesButton, _noButton;
  engine::Ref<engine::Image> _partImage;
  engine::Ref<engine::SceneObject> _emptyLabel;
};

}  // namespace wrenchly
