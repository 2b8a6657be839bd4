/*
 * Records which parts a car carries and later brings a car of the same model back to that state.
 * The two record constructors read the slots and parts; RestoreCarFromRecord walks the same slots,
 * removes what the record lacks and uses SameFamilyKind to find the parts to break again. The rest
 * tells models from copies: CopyCarModel puts a mark in the copy's name, and FindCarTemplate skips
 * each car that IsCarCopy recognises by it.
 */
#include "core/car_restore.h"

#include <set>

#include "car/parameters_keeper.h"

namespace wrenchly {
namespace {

// Written by CopyCarModel and searched for by IsCarCopy. A model whose own object name contained
// this text would be taken for a copy.
constexpr std::string_view kCopyMark = "CLONE";

SerializableVector3 ToRecord(engine::Vector3 v) { return {v.x, v.y, v.z}; }
SerializableQuaternion ToRecord(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// A place is set up when its part is on the car. The checks leave a corner's places pointing at
// parts taken off when nothing at that corner is left on the car; those lie in the garage now.
bool OnCar(const SlotRef& slot, const engine::SceneObject& car) {
  const engine::SceneObject* part = slot.Get();
  // A part taken off fails the last test even though its slot still points at it, and a part
  // hidden by RestoreCarFromRecord fails the middle one before its destroy has run. activeSelf
  // ignores the parents, so the parts of a hidden car still count as on it.
  return part && part->activeSelf() && part->transform().IsChildOf(car.transform());
}

}  // namespace

// Takes down one part's identity, pose and condition. The dependency list is held by shared
// pointer: each record built here gets a new one, but copies of that record share it.
CartPartSaveData::CartPartSaveData(const CarPart& part)
    : carPartName(part.gameObject().name()),
      carPartPosition(ToRecord(part.transform().position())),
      carPartRotation(ToRecord(part.transform().rotation())),
      EngineType(part.EngineType),
      SuspensionType(part.SuspensionType),
      BodyType(part.BodyType),
      parttype(part.parttype),
      bodyparttype(part.bodyparttype),
      suspensionparttype(part.suspensionparttype),
      engineparttype(part.engineparttype),
      location(part.location),
      opendirection(part.opendirection),
      nodeType(part.NodeType()),
      defRot(ToRecord(part.defRot)),
      RelativePosition(ToRecord(part.RelativePosition)),
      DefLocalPos(ToRecord(part.DefLocalPos)),
      defWorldRot(ToRecord(part.defWorldRot)),
      isBroken(part.IsBroken()),
      condition(part.Condition()),
      isFake(part.IsFake()),
      dependsOnPart(std::make_shared<nrbf::List<DependsOnPart>>()) {
  dependsOnPart->items = part.DependsOnParts;
}

// Matches by kind, not by carPartName or position. The part type is compared first because it
// decides which of the other fields count. Suspension parts must also agree on the corner, so a
// saved front left hub does not match the front right one; engine and body parts have no corner
// test.
bool CartPartSaveData::SameFamilyKind(const CarPart& part) const {
  if (parttype != part.parttype) return false;
  switch (parttype) {
    case CarPart::PartType::BodyPart: return BodyType == part.BodyType && bodyparttype == part.bodyparttype;
    case CarPart::PartType::SuspensionPart:
      return SuspensionType == part.SuspensionType && suspensionparttype == part.suspensionparttype &&
             location == part.location;
    case CarPart::PartType::EnginePart: return EngineType == part.EngineType && engineparttype == part.engineparttype;
  }
  return false;
}

// Fills one flag per slot with OnCar, so an empty slot and a part that was taken off are both
// saved as not set up. A slot added to EngineRecord or aWheel needs a line here and its
// counterpart in RestoreCarFromRecord.
CarForOrderSaveData::CarForOrderSaveData(const ParametersKeeper& car) : CarName(car.CarName) {
  const engine::SceneObject& o = car.gameObject();
  auto setUp = [&](const SlotRef& slot) { return OnCar(slot, o); };
  const EngineRecord& e = car.Engine;
  EngineBlockIsSetup = setUp(e.EngineBlock);
  GearBoxIsSetup = setUp(e.GearBox);
  CamshaftIsSetup = setUp(e.Camshaft);
  CrankshaftIsSetup = setUp(e.Crankshaft);
  CarburetorIsSetup = setUp(e.Carburetor);
  CylinderHeadIsSetup = setUp(e.CylinderHead);
  CylinderHeadCoverIsSetup = setUp(e.CylinderHeadCover);
  IntakeManifoldIsSetup = setUp(e.IntakeManifold);
  OilPanIsSetup = setUp(e.OilPan);
  PistonsIsSetup = setUp(e.Pistons);
  IgnitionSystemIsSetup = setUp(e.IgnitionSystem);
  TimingBeltIsSetup = setUp(e.TimingBelt);
  CamshaftBearingBridgeIsSetup = setUp(e.CamshaftBearingBridge);
  DriveshaftLIsSetup = setUp(e.DriveshaftL);
  DriveshaftRIsSetup = setUp(e.DriveshaftR);
  DriveshftRWDIsSetup = setUp(e.DriveshftRWD);
  AirFilterSetup = setUp(e.AirFilter);
  ExhaustHighwaySetup = setUp(e.ExhaustHighway);
  BeamAxleIsSetup = setUp(car.BeamAxle);
  // Corners are paired by index, not by location, and the restore does the same, so the order of a
  // model's Wheels must not change between saving and loading. The loop ends at the shorter of the
  // two lists.
  for (size_t i = 0; i < Wheels.size() && i < car.Wheels.size(); ++i) {
    const aWheel& w = car.Wheels[i];
    WheelSaveData& r = Wheels[i];
    int corner = static_cast<int>(w.wheelLocation);
    // Values 1 to 3 carry over by number, which ties WheelLocation to the numbering of
    // CarPart::Location. Zero and anything out of range become FrontLeft: 3 stays 3, while 7 turns
    // into FrontLeft.
    r.location = corner >= 1 && corner <= 3 ? static_cast<CarPart::Location>(corner) : CarPart::Location::FrontLeft;
    r.HubIsSetup = setUp(w.Hub);
    r.BrakeIsSetup = setUp(w.BrakeDisk);
    r.AbsorberIsSetup = setUp(w.Absorber);
    r.WiderIsSetup = setUp(w.Wider);
    r.ArmIsSetup = setUp(w.Arm);
    r.WheelIsSetup = setUp(w.Wheel);
    r.CaliperIsSetup = setUp(w.Caliper);
  }
}

// Works in two passes: first the parts whose flag is false are removed, then the remaining ones
// are compared with the saved broken parts. The order matters, because the second pass has to know
// which parts are on their way out. The car should start with all its parts, since nothing here
// puts a missing one back.
std::vector<engine::Ref<CarPart>> RestoreCarFromRecord(ParametersKeeper& car, const CarForOrderSaveData& record,
                                                       const nrbf::List<CartPartSaveData>& brokenParts) {
  std::set<const engine::SceneObject*> removed;
  auto removeUnlessSetup = [&](SlotRef& slot, bool isSetup) {
    engine::SceneObject* part = slot.Get();
    // An empty slot is skipped even when its flag is false, so models without a certain part need
    // no special case.
    if (isSetup || !part) return;
    // The search below includes hidden objects and the destroy has not run yet, so without this
    // set a removed part could still be broken and returned.
    removed.insert(part);
    // Hidden at once: the destroy waits for the end of the frame, and the rest of the load
    // looks at which parts the car has.
    part->SetActive(false);
    part->world().Destroy(*part);
  };
  EngineRecord& e = car.Engine;
  removeUnlessSetup(e.EngineBlock, record.EngineBlockIsSetup);
  removeUnlessSetup(e.GearBox, record.GearBoxIsSetup);
  removeUnlessSetup(e.Camshaft, record.CamshaftIsSetup);
  removeUnlessSetup(e.Crankshaft, record.CrankshaftIsSetup);
  removeUnlessSetup(e.Carburetor, record.CarburetorIsSetup);
  removeUnlessSetup(e.CylinderHead, record.CylinderHeadIsSetup);
  removeUnlessSetup(e.CylinderHeadCover, record.CylinderHeadCoverIsSetup);
  removeUnlessSetup(e.IntakeManifold, record.IntakeManifoldIsSetup);
  removeUnlessSetup(e.OilPan, record.OilPanIsSetup);
  removeUnlessSetup(e.Pistons, record.PistonsIsSetup);
  removeUnlessSetup(e.IgnitionSystem, record.IgnitionSystemIsSetup);
  removeUnlessSetup(e.TimingBelt, record.TimingBeltIsSetup);
  removeUnlessSetup(e.CamshaftBearingBridge, record.CamshaftBearingBridgeIsSetup);
  removeUnlessSetup(e.DriveshaftL, record.DriveshaftLIsSetup);
  removeUnlessSetup(e.DriveshaftR, record.DriveshaftRIsSetup);
  removeUnlessSetup(e.DriveshftRWD, record.DriveshftRWDIsSetup);
  removeUnlessSetup(e.AirFilter, record.AirFilterSetup);
  removeUnlessSetup(e.ExhaustHighway, record.ExhaustHighwaySetup);
  // Uses the same index pairing as the saving side; corners beyond the shorter list are left
  // untouched.
  for (size_t i = 0; i < car.Wheels.size() && i < record.Wheels.size(); ++i) {
    aWheel& w = car.Wheels[i];
    const auto& r = record.Wheels[i];
    removeUnlessSetup(w.Hub, r.HubIsSetup);
    removeUnlessSetup(w.BrakeDisk, r.BrakeIsSetup);
    removeUnlessSetup(w.Absorber, r.AbsorberIsSetup);
    removeUnlessSetup(w.Wider, r.WiderIsSetup);
    removeUnlessSetup(w.Arm, r.ArmIsSetup);
    removeUnlessSetup(w.Wheel, r.WheelIsSetup);
    removeUnlessSetup(w.Caliper, r.CaliperIsSetup);
  }
  removeUnlessSetup(car.BeamAxle, record.BeamAxleIsSetup);

  std::vector<engine::Ref<CarPart>> broken;
  for (CarPart* part : car.gameObject().GetComponentsInChildren<CarPart>(true)) {
    if (removed.count(&part->gameObject())) continue;
    // The first matching record settles a part, so duplicate records do not add it twice. A record
    // is not used up by a match: if two parts on the car share its kind, both are broken.
    for (const CartPartSaveData& saved : brokenParts) {
      if (!saved.SameFamilyKind(*part)) continue;
      part->SetIsBroken(true);
      broken.emplace_back(part);
      break;
    }
  }
  return broken;
}

// The mark counts anywhere in the object's name and is case-sensitive, so renaming a copy without
// it would make the copy pass for a model.
bool IsCarCopy(const engine::SceneObject& car) { return car.name().find(kCopyMark) != std::string::npos; }

// Compares the CarName field, not the object's name. A copy can carry the same CarName as its
// model, which is why copies are ruled out first.
ParametersKeeper* FindCarTemplate(const engine::SceneObject& carsContainer, const std::string& carName) {
  for (ParametersKeeper* car : carsContainer.GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject()) && car->CarName == carName) return car;
  return nullptr;
}

// The model's component sits on the object being cloned, so the clone has one to return. A model
// without a parent is cloned with a null parent.
ParametersKeeper& CopyCarModel(const ParametersKeeper& model) {
  const engine::SceneObject& original = model.gameObject();
  engine::SceneObject& copy = original.world().Clone(original, original.transform().parent()
                                                                   ? &original.transform().parent()->gameObject()
                                                                   : nullptr);
  // An object named "Sedan" gives "Sedan (CLONE)". Until this line runs, the new object is not
  // recognised as a copy.
  copy.SetName(original.name() + " (" + std::string(kCopyMark) + ")");
  copy.transform().SetLocalScale(original.transform().localScale());
  return *copy.GetComponent<ParametersKeeper>();
}

}  // namespace wrenchly
