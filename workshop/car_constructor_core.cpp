// The workshop controller's field list and the small helpers every operation shares.
#include "workshop/car_constructor_core.h"

#include <algorithm>

#include "core/game_manager.h"

namespace wrenchly {

// Lists each member under its own name. The occupancy tables, tempWheel, hit and the private fault
// view and quiet check members are not in the list, so code that works through it does not reach
// them.
void CarConstructorCore::Fields(engine::FieldList& f) {
  f("ShopGO", ShopGO);
  f("GarageGO", GarageGO);
  f("CarsContainer", CarsContainer);
  f("GaragePoint", GaragePoint);
  f("PreviewPartDummy", PreviewPartDummy);
  f("PreviewCamera", PreviewCamera);
  f("unMountSound", unMountSound);
  f("MountSound", MountSound);
  f("ErrorSound", ErrorSound);
  f("DoorCloseSound", DoorCloseSound);
  f("DoorOpenSound", DoorOpenSound);
  f("Buy", Buy);
  f("Spray", Spray);
  f("BodyColors", BodyColors);
  f("ColorSelected", ColorSelected);
  f("CarPaintMaterial", CarPaintMaterial);
  f("RimPaintMaterial", RimPaintMaterial);
  f("gameMode", gameMode);
  f("ClickAction", ClickAction);
  f("Shop", Shop);
  f("ChooseCar", ChooseCar);
  f("_pressTimerLimit", _pressTimerLimit);
  f("PartIndex", PartIndex);
  f("Car", Car);
  f("AnimCarParts", AnimCarParts);
  f("_paramsKeeper", _paramsKeeper);
  f("car_rigidbody", car_rigidbody);
  f("CameraController", CameraController);
  f("Body", Body);
  f("Suspension", Suspension);
  f("Engine", Engine);
  f("carparts", carparts);
  f("car_mass", car_mass);
  f("PartsInShop", PartsInShop);
  f("_inactiveCarParts", _inactiveCarParts);
  f("isEngineOk", isEngineOk);
  f("isSuspensionOk", isSuspensionOk);
  f("BodyShow", BodyShow);
  f("SuspensionShow", SuspensionShow);
  f("EngineShow", EngineShow);
  f("RootGO", RootGO);
  f("_selectedCarPart", _selectedCarPart);
  f("_pressTimer", _pressTimer);
  f("_pressStated", _pressStated);
  f("objectHit", objectHit);
  f("RotatePart", RotatePart);
  f("PartToRotate", PartToRotate);
  f("RotationVector", RotationVector);
  f("Timer", Timer);
  f("PreviewPart", PreviewPart);
  f("PreviewPartDummyDefPos", PreviewPartDummyDefPos);
  f("ShowTipText", ShowTipText);
  f("TextToShow", TextToShow);
  f("timeToShow", timeToShow);
  f("timeGone", timeGone);
  f("FontSize", FontSize);
  f("boxwidth", boxwidth);
  f("AreNecessaryVarsAssigned", AreNecessaryVarsAssigned);
  f("ConstructionModeInitialized", ConstructionModeInitialized);
}

// A missing object and an object without a CarPart both give null, so callers need only one check.
CarPart* CarConstructorCore::GetCarPart(engine::SceneObject* GO) { return GO ? GO->GetComponent<CarPart>() : nullptr; }

// Compares by identity, not by kind: another part of the same type does not count. Pass a real
// part, because null would match an empty reference in the list.
bool CarConstructorCore::InLooseList(const CarPart* part) const {
  return std::any_of(_inactiveCarParts.begin(), _inactiveCarParts.end(),
                     [&](const engine::Ref<CarPart>& r) { return r.Get() == part; });
}

// Matches the two location enums by their numeric values, so their corners must keep the same
// numbering. The result points into the car's own Wheels: writes through it change that car, and
// it must not outlive the record.
aWheel* CarConstructorCore::CornerOf(ParametersKeeper* car, const CarPart& part) const {
  if (!car) return nullptr;
  aWheel* found = nullptr;
  // The loop runs to the end, so if two wheels carry the same location the last one wins.
  for (aWheel& w : car->Wheels)
    if (static_cast<int32_t>(w.wheelLocation) == static_cast<int32_t>(part.location)) found = &w;
  return found;
}

// Null means either a part type outside the three groups or a root that is not assigned.
// ActivePartsUnder accepts that null, so the two can be chained without a check.
engine::SceneObject* CarConstructorCore::GroupRootOf(const CarPart& part) const {
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: return Body.Get();
    case CarPart::PartType::EnginePart: return Engine.Get();
    case CarPart::PartType::SuspensionPart: return Suspension.Get();
  }
  return nullptr;
}

std::vector<CarPart*> CarConstructorCore::ActivePartsUnder(engine::SceneObject* root) const {
  if (!root) return {};
  return root->GetComponentsInChildren<CarPart>(false);
}

// Body and engine parts are marked by kind alone, suspension parts by kind and corner: kind 5 at
// location 2 reads suspensiontypeindex[5][2]. The indexes are not range checked, so the kind must
// be below its NumberOf value and the location within 0 to 3.
bool CarConstructorCore::OccupancyMarked(const CarPart& part) const {
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: return bodyparttypeindex[static_cast<size_t>(part.bodyparttype)];
    case CarPart::PartType::SuspensionPart:
      return suspensiontypeindex[static_cast<size_t>(part.suspensionparttype)][static_cast<size_t>(part.location)];
    case CarPart::PartType::EnginePart: return engineparttypeindex[static_cast<size_t>(part.engineparttype)];
  }
  return false;
}

// Must pick the same cell as OccupancyMarked, so change both switches together. A cell is a flag
// and not a count: clearing it for one part clears it for every part of that kind and, for
// suspension, that corner.
void CarConstructorCore::SetOccupancy(const CarPart& part, bool value) {
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: bodyparttypeindex[static_cast<size_t>(part.bodyparttype)] = value; return;
    case CarPart::PartType::SuspensionPart:
      suspensiontypeindex[static_cast<size_t>(part.suspensionparttype)][static_cast<size_t>(part.location)] = value;
      return;
    case CarPart::PartType::EnginePart: engineparttypeindex[static_cast<size_t>(part.engineparttype)] = value; return;
  }
}

// There is one tip at a time. A new one replaces the text still showing, and resetting timeGone
// gives it its full time.
void CarConstructorCore::ShowTip(std::string Text, int TimeToShow, int fontSize, int BoxWidth) {
  ShowTipText = true;
  TextToShow = std::move(Text);
  timeToShow = static_cast<float>(TimeToShow);
  FontSize = fontSize;
  boxwidth = BoxWidth;
  timeGone = 0;
}

void CarConstructorCore::PlayErrorSound() {
  if (auto* s = ErrorSound.Get())
    s->Play();
  else
    engine::Log::Warning("Error sound of car construction core is not assigned!");
}

// enabledBy only decides whether a sound is due; what plays is the game manager's equip sound. An
// unassigned enabledBy logs missingLine, while a missing manager or equip sound stays silent.
void CarConstructorCore::PlayEquipSound(const engine::Ref<engine::AudioSource>& enabledBy, const char* missingLine) {
  if (!enabledBy) {
    engine::Log::Warning(missingLine);
    return;
  }
  GameManager* gm = GameManager::Instance(world());
  if (auto* equip = gm ? gm->EquipSnd() : nullptr) equip->Play();
}

// Calling it twice adds no second collider, and a collider already there keeps its own convex
// setting.
void CarConstructorCore::AddMC(engine::SceneObject* item) {
  if (item && !item->GetComponent<engine::MeshCollider>()) item->AddComponent<engine::MeshCollider>().convex = true;
}

// Destroys only the collider component; the item itself stays in the scene.
void CarConstructorCore::RemoveMC(engine::SceneObject* item) {
  if (!item) return;
  if (auto* mc = item->GetComponent<engine::MeshCollider>()) item->world().Destroy(*mc);
}

}  // namespace wrenchly
