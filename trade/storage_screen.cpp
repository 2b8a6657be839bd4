/*
 * Lists the loose parts that can go in the place held by _carPart and mounts the one whose card is
 * pressed. When the screen is enabled, ListedParts sorts the workshop's inactive parts and keeps
 * those that pass FitsPlace, and each gets a card cloned into the container. Disabling the screen
 * empties the container, so the next opening builds the list anew. _carPart has to be set before
 * the screen is enabled, or no card is made.
 */
#include "trade/storage_screen.h"

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/widgets.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/ui/layout.h"
#include "trade/part_condition.h"
#include "trade/part_fit.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

// A loose part fits the placeholder's place when it is the same kind (and, for suspension, the
// same corner) and is made for the car in work.
bool FitsPlace(const CarPart& part, const CarPart& place, const ParametersKeeper* car) {
  // Nothing fits without a car. The families must agree before the switch, because each case
  // compares a kind field that belongs to that family on both sides.
  if (!car || part.parttype != place.parttype) return false;
  switch (part.parttype) {
    case CarPart::PartType::BodyPart:
      return part.bodyparttype == place.bodyparttype && part.BodyType == car->CarName;
    case CarPart::PartType::SuspensionPart:
      // The model has to equal both the place's and the car's, so a placeholder made for another
      // model accepts no part.
      return part.suspensionparttype == place.suspensionparttype && part.SuspensionType == place.SuspensionType &&
             part.location == place.location && part.SuspensionType == car->CarName;
    case CarPart::PartType::EnginePart:
      return part.engineparttype == place.engineparttype && part.EngineType == car->CarName;
  }
  return false;
}

}  // namespace

void StorageItem::Fields(engine::FieldList& f) {
  f("_conditionValueLabel", _conditionValueLabel);
  f("_brokenBadge", _brokenBadge);
  f("_nameValueLabel", _nameValueLabel);
  f("_priceValueLabel", _priceValueLabel);
  f("_partImage", _partImage);
  f("_carPart", _carPart);
}

void StorageItem::Init(CarPart* carPart) {
  _carPart = carPart;
  if (!carPart) return;
  ShowPartCondition(_conditionValueLabel.Get(), _brokenBadge.Get(), *carPart);
  SetLabel(_nameValueLabel.Get(), PartNameInLanguage(world(), carPart->showedname));
  SetLabel(_priceValueLabel.Get(), "SELL " + SaleValueText(carPart->Condition(), carPart->Price) + "$");
  SetPicture(_partImage.Get(), carPart->PartSprite());
  // Looked up at the first Init and kept for later ones.
  if (!_button) _button = GetComponent<engine::Button>();
  if (auto* b = _button.Get()) {
    // Without this a second Init would leave the earlier part's listener on the button, and one
    // press would ask to mount both.
    b->onClick.RemoveAllListeners();
    // The listener keeps its own reference, so it mounts the part it was made for even if _carPart
    // changes, and it checks that the part still exists at the press.
    engine::Ref<CarPart> part = carPart;
    b->onClick.AddListener([this, part] {
      GameManager* gm = GameManager::Instance(world());
      CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
      if (core && part) core->MountPart(part.Get(), true);
    });
  }
}

void StorageScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_itemTemplate", _itemTemplate);
  f("_container", _container);
  f("_carPart", _carPart);
}

void StorageScreen::Awake() {
  _storageItems.clear();
  if (auto* back = _backButton.Get())
    back->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::UnmountScreen); });
}

// Gives an empty list when there is no workshop or no placeholder.
std::vector<CarPart*> StorageScreen::ListedParts() const {
  std::vector<CarPart*> listed;
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  const CarPart* place = _carPart.Get();
  if (!core || !place) return listed;
  std::vector<CarPart*> loose;
  for (const auto& ref : core->InactiveCarParts())
    if (CarPart* p = ref.Get()) loose.push_back(p);
  // Sorting before filtering is enough, since the filter appends in order and the result stays
  // best first.
  SortByConditionDescending(loose);
  for (CarPart* p : loose)
    if (!p->IsFake() && FitsPlace(*p, *place, core->ParamsKeeper())) listed.push_back(p);
  return listed;
}

void StorageScreen::OnEnable() {
  engine::SceneObject* container = _container.Get();
  engine::SceneObject* card = _itemTemplate.Get();
  if (container && card) {
    CardNames names;
    // The cards are made once per opening; a part that comes loose while the screen is open gets
    // its card at the next one.
    for (CarPart* part : ListedParts()) {
      engine::SceneObject& copy = world().Clone(*card, container);
      copy.SetName(names.Next(part->gameObject().name()));
      copy.SetActive(true);
      copy.transform().SetLocalScale({1, 1, 1});
      if (auto* item = copy.GetComponent<StorageItem>()) item->Init(part);
    }
  }
  // The cards take their places now, not at the next frame, so a press lands on the card drawn.
  if (auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  // Raised last, so listeners find the cards made and laid out.
  if (StorageOpen.HasListeners()) StorageOpen.Raise();
}

// Clears whatever the container holds, not a list of cards, so nothing meant to outlast the screen
// should be put in it.
void StorageScreen::OnDisable() {
  if (engine::SceneObject* container = _container.Get()) DestroyChildren(world(), *container);
}

}  // namespace wrenchly
