#pragma once
// The record of one car model: its name, economic class and the slots its parts fill, grouped
// by wheel corner, engine and body.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene.h"

namespace wrenchly {

enum class WheelLocation : int32_t { FL = 0, FR = 1, RL = 2, RR = 3 };
WRENCHLY_ENUM_NAMES(WheelLocation, "FL", "FR", "RL", "RR")

using SlotRef = engine::Ref<engine::SceneObject>;

// One wheel corner: its anchors, its physics wheel and the part slots at that corner.
struct aWheel {
  WheelLocation wheelLocation = WheelLocation::FL;
  engine::Ref<engine::WheelCollider> WheelCollider;
  bool steering = false;
  bool handbrake = false;
  SlotRef HubDummy;
  SlotRef ArmDummy;
  SlotRef WCRotationHolder;
  bool motor = false;
  SlotRef SkidParticle;
  engine::Quaternion ArmDummyDefRot;
  SlotRef Hub, BrakeDisk, Absorber, Wider, Arm, Wheel, Caliper;
  float BrakingEfficiency = 0;
  bool IsDefRotSet = false;
  engine::Vector3 DefRot;
  engine::Quaternion WCRotation;
  engine::Vector3 WCPosition;
  float WiderOffset = -10;
  float Travel = 0;
  bool Grounded = false;
  engine::WheelHit wheelhit;  // last ground contact; not content
  float DefaultSidewaysFriction = 0;

  void Fields(engine::FieldList& f);
};

// The engine's anchors and slots.
struct EngineRecord {
  SlotRef DriveshaftLDummy, DriveshaftRDummy, DriveshaftRWDDummy;
  SlotRef EngineDummy;
  bool IsEngineWorking = false;
  float MotorPower = 0;
  SlotRef EngineBlock, GearBox, Camshaft, Crankshaft, Carburetor, CylinderHead, CylinderHeadCover, IntakeManifold,
      OilPan, Pistons, IgnitionSystem, TimingBelt, CamshaftBearingBridge, DriveshaftL, DriveshaftR, DriveshftRWD,
      AirFilter, ExhaustHighway;
  engine::Vector3 DriveshaftLDummyDefRot, DriveshaftRDummyDefRot, DriveshaftRWDDummyDefRot;

  void Fields(engine::FieldList& f);
};

struct BodyRecord {
  SlotRef SteeringWheelDummy;
  SlotRef CarBody, SteeringWheel, BrakeLightLeft, BrakeLightRight, DriverSeat;
  void Fields(engine::FieldList& f);
};

struct Vinyls {
  std::string Name;
  std::string texture;
  void Fields(engine::FieldList& f) {
    f("Name", Name);
    f("texture", texture);
  }
};

class ParametersKeeper : public engine::Component {
  WRENCHLY_COMPONENT(ParametersKeeper)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void FixedUpdate() override;

  int32_t BasePrice() const { return _basePrice; }
  void SetBasePrice(int32_t p) { _basePrice = p; }
  float Multiplier() const { return _multiplier; }
  void SetMultiplier(float m) { _multiplier = m; }
  int32_t Tier() const { return _tier; }
  void SetTier(int32_t t) { _tier = t; }

  // The corner records sorted out of Wheels at creation (null when the car has no such corner).
  aWheel* WheelFL() { return CornerAt(_cornerIndex[0]); }
  aWheel* WheelFR() { return CornerAt(_cornerIndex[1]); }
  aWheel* WheelRL() { return CornerAt(_cornerIndex[2]); }
  aWheel* WheelRR() { return CornerAt(_cornerIndex[3]); }

  int32_t _basePrice = 0;
  float _multiplier = 1;
  int32_t _tier = 1;
  std::string carSprite;
  std::vector<aWheel> Wheels;
  EngineRecord Engine;
  BodyRecord Body;
  std::vector<Vinyls> vinyls;
  std::string CarName;
  std::string ShowedName;
  SlotRef BeamAxleDummy;
  SlotRef CameraDriverPosition;
  SlotRef BeamAxle;
  float Speed = 0;
  bool WheelsTouchedGround = false;

 private:
  aWheel* CornerAt(int i) { return i >= 0 && i < static_cast<int>(Wheels.size()) ? &Wheels[i] : nullptr; }
  int _cornerIndex[4] = {-1, -1, -1, -1};
};

// The first car record named `carName` among the children of the cars container, shown or not.
ParametersKeeper* FindCarModel(const engine::SceneObject& carsContainer, const std::string& carName);

}  // namespace wrenchly
