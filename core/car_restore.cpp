#include "core/car_restore.h"

#include <set>

#include "car/parameters_keeper.h"

namespace wrenchly {
namespace {

constexpr std::string_view kCopyMark = "CLONE";

SerializableVector3 ToRecord(engine::Vector3 v) { return {v.x, v.y, v.z}; }
SerializableQuaternion ToRecord(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

bool Live(const SlotRef& slot) { return slot.Get() != nullptr; }

}  // namespace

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

CarForOrderSaveData::CarForOrderSaveData(const ParametersKeeper& car) : CarName(car.CarName) {
  const EngineRecord& e = car.Engine;
  EngineBlockIsSetup = Live(e.EngineBlock);
  GearBoxIsSetup = Live(e.GearBox);
  CamshaftIsSetup = Live(e.Camshaft);
  CrankshaftIsSetup = Live(e.Crankshaft);
  CarburetorIsSetup = Live(e.Carburetor);
  CylinderHeadIsSetup = Live(e.CylinderHead);
  CylinderHeadCoverIsSetup = Live(e.CylinderHeadCover);
  IntakeManifoldIsSetup = Live(e.IntakeManifold);
  OilPanIsSetup = Live(e.OilPan);
  PistonsIsSetup = Live(e.Pistons);
  IgnitionSystemIsSetup = Live(e.IgnitionSystem);
  TimingBeltIsSetup = Live(e.TimingBelt);
  CamshaftBearingBridgeIsSetup = Live(e.CamshaftBearingBridge);
  DriveshaftLIsSetup = Live(e.DriveshaftL);
  DriveshaftRIsSetup = Live(e.DriveshaftR);
  DriveshftRWDIsSetup = Live(e.DriveshftRWD);
  AirFilterSetup = Live(e.AirFilter);
  ExhaustHighwaySetup = Live(e.ExhaustHighway);
  BeamAxleIsSetup = Live(car.BeamAxle);
  for (size_t i = 0; i < Wheels.size() && i < car.Wheels.size(); ++i) {
    const aWheel& w = car.Wheels[i];
    WheelSaveData& r = Wheels[i];
    int corner = static_cast<int>(w.wheelLocation);
    r.location = corner >= 1 && corner <= 3 ? static_cast<CarPart::Location>(corner) : CarPart::Location::FrontLeft;
    r.HubIsSetup = Live(w.Hub);
    r.BrakeIsSetup = Live(w.BrakeDisk);
    r.AbsorberIsSetup = Live(w.Absorber);
    r.WiderIsSetup = Live(w.Wider);
    r.ArmIsSetup = Live(w.Arm);
    r.WheelIsSetup = Live(w.Wheel);
    r.CaliperIsSetup = Live(w.Caliper);
  }
}

std::vector<engine::Ref<CarPart>> RestoreCarFromRecord(ParametersKeeper& car, const CarForOrderSaveData& record,
                                                       const nrbf::List<CartPartSaveData>& brokenParts) {
  std::set<const engine::SceneObject*> removed;
  auto removeUnlessSetup = [&](SlotRef& slot, bool isSetup) {
    engine::SceneObject* part = slot.Get();
    if (isSetup || !part) return;
    removed.insert(part);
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
    for (const CartPartSaveData& saved : brokenParts) {
      if (!saved.SameFamilyKind(*part)) continue;
      part->SetIsBroken(true);
      broken.emplace_back(part);
      break;
    }
  }
  return broken;
}

bool IsCarCopy(const engine::SceneObject& car) { return car.name().find(kCopyMark) != std::string::npos; }

ParametersKeeper* FindCarTemplate(const engine::SceneObject& carsContainer, const std::string& carName) {
  for (ParametersKeeper* car : carsContainer.GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject()) && car->CarName == carName) return car;
  return nullptr;
}

ParametersKeeper& CopyCarModel(const ParametersKeeper& model) {
  const engine::SceneObject& original = model.gameObject();
  engine::SceneObject& copy = original.world().Clone(original, original.transform().parent()
                                                                   ? &original.transform().parent()->gameObject()
                                                                   : nullptr);
  copy.SetName(original.name() + " (" + std::string(kCopyMark) + ")");
  copy.transform().SetLocalScale(original.transform().localScale());
  return *copy.GetComponent<ParametersKeeper>();
}

}  // namespace wrenchly
