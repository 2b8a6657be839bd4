/*
 * Gives a workshop part its starting state and decides when two parts count as the same kind.
 * Supplied values reach the part by name through its field list, and Awake then replaces some of
 * them with derived ones, in an order that matters for the prices. Prerequisites are turned from
 * scene references into plain descriptions, which stay usable once the objects they came from are
 * gone. Those descriptions carry the same kind fields that the comparison at the end reads from
 * whole parts.
 */
#include "car/car_part.h"

#include "engine/render/mesh_renderer.h"

namespace wrenchly {

void CarPart::Fields(engine::FieldList& f) {
  f("_partSprite", _partSprite);
  f("SpringHeight", SpringHeight);
  f("AbsorberDamping", AbsorberDamping);
  f("SpringRate", SpringRate);
  f("BrakingEfficiency", BrakingEfficiency);
  f("mass", mass);
  f("AddingPower", AddingPower);
  f("WiderOffset", WiderOffset);
  f("Price", Price);
  f("unMountable", unMountable);
  f("havingmass", havingmass);
  f("openable", openable);
  f("paintable", paintable);
  f("spinning", spinning);
  f("AddPower", AddPower);
  f("IsOpen", IsOpen);
  f("Dependent", Dependent);
  f("DependsOnAll", DependsOnAll);
  f("DependsOn", DependsOn);
  f("DependsOnParts", DependsOnParts);
  f("TakenOffCar", TakenOffCar);
  f("GearRatios", GearRatios);
  f("TopGear", TopGear);
  f("WheelColliderOffset", WheelColliderOffset);
  f("defRot", defRot);
  f("RelativePosition", RelativePosition);
  f("DefLocalPos", DefLocalPos);
  f("Description", Description);
  f("showedname", showedname);
  f("EngineType", EngineType);
  f("SuspensionType", SuspensionType);
  f("BodyType", BodyType);
  f("defWorldRot", defWorldRot);
  f("_defaultMaterialsColors", _defaultMaterialsColors);
  f("parttype", parttype);
  f("bodyparttype", bodyparttype);
  f("suspensionparttype", suspensionparttype);
  f("engineparttype", engineparttype);
  f("location", location);
  f("opendirection", opendirection);
  f("DriveType", DriveType);
  f("rotationAxis", rotationAxis);
  f("EngineSound", EngineSound);
  f("_isBroken", _isBroken);
  f("_condition", _condition);
  f("_difficulty", _difficulty);
  f("_workPrice", _workPrice);
  f("_fullPrice", _fullPrice);
  f("_breakingDescription", _breakingDescription);
  f("_multiplier", _multiplier);
  f("_isFake", _isFake);
  f("_nodeType", _nodeType);
  f("_basePrice", _basePrice);
}

void CarPart::Awake() {
  // The draw leaves out its upper bound, so a part that wakes broken gets 0 to 29, a narrower
  // range than SetIsBroken uses. A condition filled in earlier is overwritten here; SetBrokenState
  // can put an exact one back afterwards.
  _condition = _isBroken ? static_cast<float>(world().random().Range(0, 30)) : 100.0f;
  // A copy of a part (a placeholder, a bought or a restored part) keeps the descriptions it was
  // made with: its scene references still point at the original's prerequisites, which may have
  // been sold or gone with their car since.
  if (DependsOnParts.empty()) InitDependsOnPartsList();
  InitColors();
  SetNode();
  // SetPrice multiplies the base price and difficulty chosen here, so this step has to come first.
  SetBasePrice();
  SetPrice();
  _breakingDescription = GetBreakingDescription();
  if (engine::AudioSource* sound = EngineSound.Get()) sound->group = kEngineSoundGroup;
}

void CarPart::SetIsBroken(bool broken) {
  _isBroken = broken;
  _condition = broken ? static_cast<float>(world().random().Range(0, 81)) : 100.0f;
}

// An empty list counts as not gathered yet, so a part without a renderer or materials looks again
// on each call. The reference shows later changes to the list.
const std::vector<engine::Color>& CarPart::DefaultMaterialsColors() {
  if (_defaultMaterialsColors.empty()) InitColors();
  return _defaultMaterialsColors;
}

// Starts from an empty list, so a repeated call replaces the colours instead of appending. They
// follow the order of the renderer's materials, one colour for each.
std::vector<engine::Color> CarPart::InitColors() {
  _defaultMaterialsColors.clear();
  if (auto* renderer = GetComponent<engine::MeshRenderer>())
    for (const auto& m : renderer->materials) _defaultMaterialsColors.push_back(m.GetColor("_Color"));
  return _defaultMaterialsColors;
}

// References that are gone or hold no CarPart are skipped with a warning, so the result can be
// shorter than DependsOn and the two lists need not match by index.
void CarPart::InitDependsOnPartsList() {
  DependsOnParts.clear();
  for (const auto& ref : DependsOn) {
    engine::SceneObject* o = ref.Get();
    CarPart* p = o ? o->GetComponent<CarPart>() : nullptr;
    if (!p) {
      engine::Log::Warningf("Part '{}' lists a prerequisite that is not a car part", gameObject().Path());
      continue;
    }
    DependsOnParts.emplace_back(*p);
  }
}

DependsOnPart::DependsOnPart(const CarPart& part)
    : EngineType(part.EngineType),
      SuspensionType(part.SuspensionType),
      BodyType(part.BodyType),
      showedname(part.showedname),
      parttype(part.parttype),
      bodyparttype(part.bodyparttype),
      suspensionparttype(part.suspensionparttype),
      engineparttype(part.engineparttype),
      location(part.location) {}

void DependsOnPart::Fields(engine::FieldList& f) {
  f("carPartName", carPartName);
  f("EngineType", EngineType);
  f("SuspensionType", SuspensionType);
  f("BodyType", BodyType);
  f("showedname", showedname);
  f("parttype", parttype);
  f("bodyparttype", bodyparttype);
  f("suspensionparttype", suspensionparttype);
  f("engineparttype", engineparttype);
  f("location", location);
}

// Only suspension parts compare corners: a FrontLeft and a FrontRight hub of one SuspensionType
// differ, while two hoods of one BodyType match whatever their location says.
bool SameFamilyKind(const CarPart& a, const CarPart& b) {
  if (a.parttype != b.parttype) return false;
  switch (a.parttype) {
    case CarPart::PartType::BodyPart:
      return a.BodyType == b.BodyType && a.bodyparttype == b.bodyparttype;
    case CarPart::PartType::SuspensionPart:
      return a.SuspensionType == b.SuspensionType && a.suspensionparttype == b.suspensionparttype &&
             a.location == b.location;
    case CarPart::PartType::EnginePart:
      return a.EngineType == b.EngineType && a.engineparttype == b.engineparttype;
  }
  // Reached only when parttype holds a number outside the three families; such parts match
  // nothing, not even themselves.
  return false;
}

}  // namespace wrenchly
