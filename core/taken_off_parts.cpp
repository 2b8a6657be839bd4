#include "core/taken_off_parts.h"

#include <algorithm>

#include "car/car_part.h"
#include "car/parameters_keeper.h"

namespace wrenchly {

using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;

bool SavedAsMissing(const CarPart& part) {
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: return false;
    case CarPart::PartType::SuspensionPart: return part.suspensionparttype != SP::Other;
    case CarPart::PartType::EnginePart:
      // The driveshafts have flags, but they have always been written as not set up: a reload
      // that believed them would strip the driveshafts off every saved car.
      switch (part.engineparttype) {
        case EP::EngineBlock: case EP::GearBox: case EP::Camshaft: case EP::Crankshaft: case EP::Carburetor:
        case EP::CylinderHead: case EP::CylinderHeadCover: case EP::IntakeManifold: case EP::OilPan:
        case EP::Pistons: case EP::IgnitionSystem: case EP::TimingBelt: case EP::CamshaftBearingBridge:
        case EP::AirFilter: case EP::ExhaustHighway:
          return true;
        default: return false;
      }
  }
  return false;
}

bool HasShownPartLike(const engine::SceneObject& car, const CarPart& part) {
  for (const CarPart* p : car.GetComponentsInChildren<CarPart>(true))
    if (p->gameObject().activeSelf() && SameFamilyKind(*p, part)) return true;
  return false;
}

std::vector<const CarPart*> LoosePartsSavedOnTheirCars(const engine::SceneObject& garage,
                                                       const std::vector<const engine::SceneObject*>& savedCars) {
  std::vector<const CarPart*> onCars;
  for (const CarPart* p : garage.GetComponentsInChildren<CarPart>(true)) {
    const engine::SceneObject* car = p->TakenOffCar.Get();
    if (!car || SavedAsMissing(*p) || std::find(savedCars.begin(), savedCars.end(), car) == savedCars.end()) continue;
    if (p->IsFake()) {
      onCars.push_back(p);
      continue;
    }
    // One part for each empty place: a second one of the kind taken off the same car (the first
    // was replaced in between) is an ordinary stored part.
    bool placeTaken = HasShownPartLike(*car, *p) ||
                      std::any_of(onCars.begin(), onCars.end(), [&](const CarPart* q) {
                        return !q->IsFake() && q->TakenOffCar.Get() == car && SameFamilyKind(*q, *p);
                      });
    if (!placeTaken) onCars.push_back(p);
  }
  return onCars;
}

std::vector<const CarPart*> PartsSavedOnCar(const ParametersKeeper& car, const engine::SceneObject* garage) {
  std::vector<const CarPart*> parts;
  const engine::SceneObject& o = car.gameObject();
  // A parked car is hidden, and so is the body of the car in work while the player unmounts: a
  // part counts by its own active flag.
  for (const CarPart* p : o.GetComponentsInChildren<CarPart>(true))
    if (p->gameObject().activeSelf()) parts.push_back(p);
  if (garage)
    for (const CarPart* p : LoosePartsSavedOnTheirCars(*garage, {&o}))
      if (!p->IsFake() && p->TakenOffCar.Get() == &o) parts.push_back(p);
  return parts;
}

}  // namespace wrenchly
