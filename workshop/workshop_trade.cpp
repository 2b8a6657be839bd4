// Buying new parts from the shop templates, selling loose parts, and the turntable preview.
#include <algorithm>

#include "core/game_manager.h"
#include "core/static_data.h"
#include "engine/physics/rigidbody.h"
#include "workshop/car_constructor_core.h"
#include "workshop/tip_text.h"

namespace wrenchly {

namespace {

// The money labels' refresh is what schedules a save after every money change.
void MoneyChanged(const engine::World& world) {
  if (GameManager* gm = GameManager::Instance(world)) gm->SetDataDirty();
}
// A template's nested parts are not sold with it (a hub template carries its disk, the disk its
// wheel). Each nested part goes with everything below it, so nothing is destroyed twice.
void DestroyNestedParts(engine::World& world, engine::SceneObject& bought) {
  // A copy of the child list, because DestroyImmediate changes the hierarchy while the loop is
  // walking it.
  const std::vector<engine::Transform*> children = bought.transform().children();
  for (engine::Transform* child : children) {
    engine::SceneObject& o = child->gameObject();
    if (o.GetComponent<CarPart>())
      world.DestroyImmediate(o);
    else
      DestroyNestedParts(world, o);
  }
}

}  // namespace

// Clones the template, strips it to the single part, files it as a loose part in the garage and
// then takes the money. A price equal to the gold passes: 500 gold buys a part priced 500 and
// leaves 0.
void CarConstructorCore::BuyPart(CarPart* Part) {
  if (!Part) return;
  engine::Log::Debug("BuyPart");
  if (StaticData::Gold() < Part->Price) {
    ShowTip("You don't have enough money!", 3, 24, 348);
    PlayErrorSound();
    return;
  }
  engine::Log::Debug("BuyPart 1");
  engine::SceneObject& source = Part->gameObject();
  engine::Transform* sourceParent = source.transform().parent();
  engine::SceneObject& copy = world().Clone(source, sourceParent ? &sourceParent->gameObject() : nullptr);
  copy.SetLayer(kPickableLayer);
  DestroyNestedParts(world(), copy);
  CarPart* bought = copy.GetComponent<CarPart>();
  // Being in this list is what makes the part loose, and BuyFittingPart recognises a successful
  // purchase by the list having grown.
  _inactiveCarParts.emplace_back(bought);
  bought->SetBrokenState(false, 100);
  copy.transform().SetParent(GarageGO ? &GarageGO->transform() : nullptr, true);
  copy.SetActive(false);
  engine::Log::Debug("BuyPart 2");
  StaticData::SetGold(StaticData::Gold() - Part->Price);
  MoneyChanged(world());
  if (auto* s = Buy.Get())
    s->Play();
  else
    engine::Log::Warning("Buy sound of car construction core is not assigned!");
  // The last argument grows with the name: a text length of 10 gives 7 * 10 + 126 = 196.
  ShowTip(bought->showedname + " added to garage", 3, 14, 7 * TipTextLength(bought->showedname) + 126);
  engine::Log::Debug("BuyPart 3");
  // The template's pose and local scale are written again after the copy has moved under the
  // garage object, so the new parent does not decide them.
  copy.transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
  copy.transform().SetLocalScale(source.transform().localScale());
  AddMC(&copy);
}

void CarConstructorCore::SellPart(CarPart* carPart) {
  if (!carPart) return;
  // The price is scaled by condition and the fraction dropped on payment: a part priced 50 at
  // condition 33 is worth 16.5 and pays 16.
  float value = carPart->Condition() * static_cast<float>(carPart->Price) / 100.0f;
  StaticData::SetGold(StaticData::Gold() + static_cast<int32_t>(value));
  // Taken off the loose list before the object is destroyed, while the reference still resolves to
  // the pointer it is compared with.
  std::erase_if(_inactiveCarParts, [&](const engine::Ref<CarPart>& r) { return r.Get() == carPart; });
  world().Destroy(carPart->gameObject());
  MoneyChanged(world());
}

// Hidden templates are included. The order of this list matters, because BuyFittingPart's index
// counts into it; body parts and a world without a shop give an empty list.
std::vector<CarPart*> CarConstructorCore::ShopTemplatesFor(const CarPart& part) const {
  std::vector<CarPart*> out;
  if (!ShopGO || part.parttype == CarPart::PartType::BodyPart) return out;
  for (CarPart* t : ShopGO->GetComponentsInChildren<CarPart>(true))
    if (SameFamilyKind(*t, part)) out.push_back(t);
  return out;
}

bool CarConstructorCore::BuyFittingPart(const CarPart& part, int index) {
  std::vector<CarPart*> shop = ShopTemplatesFor(part);
  // An empty list fails here for every index, so a part without templates ends in the "not sold"
  // tip.
  if (index < 0 || index >= static_cast<int>(shop.size())) {
    ShowTip(part.showedname + " is not sold in the shop!", 3, 24, 12 * TipTextLength(part.showedname) + 300);
    PlayErrorSound();
    return false;
  }
  // BuyPart returns nothing, so the size before and after tells a purchase from a refusal for lack
  // of money.
  size_t before = _inactiveCarParts.size();
  BuyPart(shop[static_cast<size_t>(index)]);
  return _inactiveCarParts.size() > before;
}

void CarConstructorCore::MakePreviewPart() {
  if (PartIndex < 0 || PartIndex >= static_cast<int32_t>(PartsInShop.size()) || !PreviewPartDummy) return;
  CarPart* source = PartsInShop[static_cast<size_t>(PartIndex)].Get();
  if (!source) return;
  if (auto* old = PreviewPart.Get()) world().Destroy(*old);
  engine::SceneObject& copy = world().Clone(source->gameObject(), nullptr);
  PreviewPart = &copy;
  copy.SetActive(true);
  AddMC(&copy);
  engine::Transform& turntable = PreviewPartDummy->transform();
  // Back to the default position first, because the previous preview may have moved the turntable
  // to the centre of its own mesh; otherwise each preview would start from the last one's offset.
  turntable.SetPosition(PreviewPartDummyDefPos);
  copy.transform().SetPositionAndRotation(turntable.position(), source->defWorldRot);
  // The turntable moves to the middle of the mesh before the copy becomes its child, so Update
  // spins the part about its centre and not its pivot. Parenting earlier would drag the part along
  // with the move.
  if (auto* mc = copy.GetComponent<engine::MeshCollider>())
    if (auto bounds = mc->WorldBounds()) turntable.SetPosition(bounds->center);
  copy.transform().SetParent(&turntable, true);
  copy.SetLayer(kPreviewLayer);
}

}  // namespace wrenchly
