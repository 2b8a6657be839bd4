#pragma once
// The storage list: in mount mode, the loose parts of the garage that fit the held placeholder's
// place on the car in work, best condition first; tapping a card mounts that part.
#include <vector>

#include "car/car_part.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class StorageItem : public engine::Component {
  WRENCHLY_COMPONENT(StorageItem)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override { _button = GetComponent<engine::Button>(); }
  void Init(CarPart* carPart);
  CarPart* Part() const { return _carPart.Get(); }

 private:
  engine::Ref<engine::Text> _conditionValueLabel, _nameValueLabel, _priceValueLabel;
  engine::Ref<engine::SceneObject> _brokenBadge;
  engine::Ref<engine::Image> _partImage;
  engine::Ref<engine::Button> _button;
  engine::Ref<CarPart> _carPart;
};

class StorageScreen : public engine::Component {
  WRENCHLY_COMPONENT(StorageScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The placeholder whose place the next showing lists parts for.
  void Init(CarPart* carPart) { _carPart = carPart; }
  engine::Transform* Container() const { return _container ? &_container->transform() : nullptr; }
  // The loose parts the list shows for the placeholder, in list order.
  std::vector<CarPart*> ListedParts() const;
  engine::Event<> StorageOpen;

 private:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::SceneObject> _itemTemplate;
  engine::Ref<engine::SceneObject> _container;
  std::vector<engine::Ref<StorageItem>> _storageItems;
  engine::Ref<CarPart> _carPart;
};

}  // namespace wrenchly
