#pragma once
// The records the save file holds for cars and their parts, with the member names and types the
// file uses (their layout is in save/save_file_format.h). The stored parts, the orders and the
// parking places fill them at a save and rebuild their cars from them at load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "car/car_part.h"
#include "nrbf/binding/list.hpp"

namespace wrenchly {

struct SerializableVector3 {
  float x = 0, y = 0, z = 0;
};
struct SerializableQuaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

// One part: where it is, what kind it is, its state.
struct CartPartSaveData {
  std::string carPartName;
  SerializableVector3 carPartPosition;
  SerializableQuaternion carPartRotation;
  std::string EngineType, SuspensionType, BodyType;
  CarPart::PartType parttype = CarPart::PartType::BodyPart;
  CarPart::BodyPartType bodyparttype = CarPart::BodyPartType::Other;
  CarPart::SuspensionPartType suspensionparttype = CarPart::SuspensionPartType::Other;
  CarPart::EnginePartType engineparttype = CarPart::EnginePartType::Other;
  CarPart::Location location = CarPart::Location::FrontLeft;
  CarPart::OpenDirection opendirection = CarPart::OpenDirection::Positive;
  CarPart::Node nodeType = CarPart::Node::Engine;
  SerializableVector3 defRot, RelativePosition, DefLocalPos;
  SerializableQuaternion defWorldRot;
  bool isBroken = false;
  float condition = 100;
  bool isFake = false;
  // The part's prerequisites; one list object may be shared by several records (written once).
  std::shared_ptr<nrbf::List<DependsOnPart>> dependsOnPart;

  CartPartSaveData() = default;
  explicit CartPartSaveData(const CarPart& part);
  // The same family and kind as `part`: body by BodyType and kind, suspension by
  // SuspensionType, kind and corner, engine by EngineType and kind.
  bool SameFamilyKind(const CarPart& part) const;
};

// Which slots of a car hold a part.
struct CarForOrderSaveData {
  struct WheelSaveData {
    CarPart::Location location = CarPart::Location::FrontLeft;
    bool HubIsSetup = false, BrakeIsSetup = false, AbsorberIsSetup = false, WiderIsSetup = false,
         ArmIsSetup = false, WheelIsSetup = false, CaliperIsSetup = false;
  };

  std::string CarName;
  bool EngineBlockIsSetup = false, GearBoxIsSetup = false, CamshaftIsSetup = false, CrankshaftIsSetup = false,
       CarburetorIsSetup = false, CylinderHeadIsSetup = false, CylinderHeadCoverIsSetup = false,
       IntakeManifoldIsSetup = false, OilPanIsSetup = false, PistonsIsSetup = false, IgnitionSystemIsSetup = false,
       TimingBeltIsSetup = false, CamshaftBearingBridgeIsSetup = false, DriveshaftLIsSetup = false,
       DriveshaftRIsSetup = false, DriveshftRWDIsSetup = false, AirFilterSetup = false, ExhaustHighwaySetup = false;
  bool BeamAxleIsSetup = false;
  std::vector<WheelSaveData> Wheels = std::vector<WheelSaveData>(4);  // one per wheel of the car

  CarForOrderSaveData() = default;
  explicit CarForOrderSaveData(const class ParametersKeeper& car);
};

}  // namespace wrenchly
