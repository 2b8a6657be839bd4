/*
 * Lists a car's wheel, engine and body records for a field list, and keeps their run-time values
 * current. Awake indexes the wheels by corner and captures the rest rotations of arms, hubs and
 * driveshafts. From then on FixedUpdate refreshes the speed and, for wheels that have a collider,
 * the pose, ground contact and suspension travel.
 */
#include "car/parameters_keeper.h"

#include "car/car_part.h"
#include "engine/physics/rigidbody.h"

namespace wrenchly {

// Each string is the key handed over with its member. The contact in wheelhit is not listed;
// FixedUpdate fills it from the collider.
void aWheel::Fields(engine::FieldList& f) {
  f("wheelLocation", wheelLocation);
  f("WheelCollider", WheelCollider);
  f("steering", steering);
  f("handbrake", handbrake);
  f("HubDummy", HubDummy);
  f("ArmDummy", ArmDummy);
  f("WCRotationHolder", WCRotationHolder);
  f("motor", motor);
  f("SkidParticle", SkidParticle);
  f("ArmDummyDefRot", ArmDummyDefRot);
  f("Hub", Hub);
  f("BrakeDisk", BrakeDisk);
  f("Absorber", Absorber);
  f("Wider", Wider);
  f("Arm", Arm);
  f("Wheel", Wheel);
  f("Caliper", Caliper);
  f("BrakingEfficiency", BrakingEfficiency);
  f("IsDefRotSet", IsDefRotSet);
  f("DefRot", DefRot);
  f("WCRotation", WCRotation);
  f("WCPosition", WCPosition);
  f("WiderOffset", WiderOffset);
  f("Travel", Travel);
  f("Grounded", Grounded);
  f("DefaultSidewaysFriction", DefaultSidewaysFriction);
}

void EngineRecord::Fields(engine::FieldList& f) {
  f("DriveshaftLDummy", DriveshaftLDummy);
  f("DriveshaftRDummy", DriveshaftRDummy);
  f("DriveshaftRWDDummy", DriveshaftRWDDummy);
  f("EngineDummy", EngineDummy);
  f("IsEngineWorking", IsEngineWorking);
  f("MotorPower", MotorPower);
  f("EngineBlock", EngineBlock);
  f("GearBox", GearBox);
  f("Camshaft", Camshaft);
  f("Crankshaft", Crankshaft);
  f("Carburetor", Carburetor);
  f("CylinderHead", CylinderHead);
  f("CylinderHeadCover", CylinderHeadCover);
  f("IntakeManifold", IntakeManifold);
  f("OilPan", OilPan);
  f("Pistons", Pistons);
  f("IgnitionSystem", IgnitionSystem);
  f("TimingBelt", TimingBelt);
  f("CamshaftBearingBridge", CamshaftBearingBridge);
  f("DriveshaftL", DriveshaftL);
  f("DriveshaftR", DriveshaftR);
  f("DriveshftRWD", DriveshftRWD);
  f("AirFilter", AirFilter);
  f("ExhaustHighway", ExhaustHighway);
  f("DriveshaftLDummyDefRot", DriveshaftLDummyDefRot);
  f("DriveshaftRDummyDefRot", DriveshaftRDummyDefRot);
  f("DriveshaftRWDDummyDefRot", DriveshaftRWDDummyDefRot);
}

void BodyRecord::Fields(engine::FieldList& f) {
  f("SteeringWheelDummy", SteeringWheelDummy);
  f("CarBody", CarBody);
  f("SteeringWheel", SteeringWheel);
  f("BrakeLightLeft", BrakeLightLeft);
  f("BrakeLightRight", BrakeLightRight);
  f("DriverSeat", DriverSeat);
}

void ParametersKeeper::Fields(engine::FieldList& f) {
  f("_basePrice", _basePrice);
  f("_multiplier", _multiplier);
  f("_tier", _tier);
  f("carSprite", carSprite);
  f("Wheels", Wheels);
  f("Engine", Engine);
  f("Body", Body);
  f("vinyls", vinyls);
  f("CarName", CarName);
  f("ShowedName", ShowedName);
  f("BeamAxleDummy", BeamAxleDummy);
  f("CameraDriverPosition", CameraDriverPosition);
  f("BeamAxle", BeamAxle);
  f("Speed", Speed);
  f("WheelsTouchedGround", WheelsTouchedGround);
}

void ParametersKeeper::Awake() {
  // -1 marks a corner without a wheel. The reset comes before the loop, which fills in only the
  // corners it finds.
  for (int i = 0; i < 4; ++i) _cornerIndex[i] = -1;
  for (size_t i = 0; i < Wheels.size(); ++i) {
    aWheel& w = Wheels[i];
    auto corner = static_cast<int32_t>(w.wheelLocation);
    // The range check keeps the write inside the four slots. If two wheels name the same corner,
    // the later one in Wheels takes it.
    if (corner >= 0 && corner < 4) _cornerIndex[corner] = static_cast<int>(i);
    if (auto* arm = w.ArmDummy.Get()) w.ArmDummyDefRot = arm->transform().localRotation();
    // A hub rotation already marked as set is kept, while the arm's is captured anew on every
    // Awake. Without a hub the flag stays false.
    if (!w.IsDefRotSet)
      if (auto* hub = w.Hub.Get()) {
        w.DefRot = hub->transform().localEulerAngles();
        w.IsDefRotSet = true;
      }
    if (auto* wc = w.WheelCollider.Get()) wc->gameObject().SetLayer(10);
  }
  if (auto* d = Engine.DriveshaftRWDDummy.Get()) Engine.DriveshaftRWDDummyDefRot = d->transform().localEulerAngles();
  if (auto* d = Engine.DriveshaftRDummy.Get()) Engine.DriveshaftRDummyDefRot = d->transform().localEulerAngles();
  if (auto* d = Engine.DriveshaftLDummy.Get()) Engine.DriveshaftLDummyDefRot = d->transform().localEulerAngles();
}

void ParametersKeeper::FixedUpdate() {
  // Metres per second to km/h: a velocity of 10 gives 36. Without a rigidbody one is added, and
  // Speed keeps its old value for this step.
  if (auto* body = GetComponent<engine::Rigidbody>())
    Speed = body->velocity.Magnitude() * 3.6f;
  else
    gameObject().AddComponent<engine::Rigidbody>();
  for (aWheel& w : Wheels) {
    engine::WheelCollider* wc = w.WheelCollider.Get();
    // A wheel without a collider keeps all its previous values, Grounded and Travel included.
    if (!wc) continue;
    w.WCPosition = wc->transform().position();
    w.WCRotation = wc->transform().rotation();
    engine::WheelHit hit;
    w.Grounded = wc->GetGroundHit(hit);
    if (w.Grounded) w.wheelhit = hit;
    if (engine::SceneObject* hub = w.Hub.Get()) {
      // In the collider's own space the contact's offset no longer depends on how the car is
      // turned or where it stands.
      engine::Vector3 local = wc->transform().InverseTransformPoint(w.wheelhit.point);
      CarPart* part = hub->GetComponent<CarPart>();
      // The hub's part chooses which local axis is measured; a hub without a CarPart uses X.
      auto axis = part ? part->rotationAxis : CarPart::RotationAxis::X;
      float along = axis == CarPart::RotationAxis::X ? local.x : axis == CarPart::RotationAxis::Y ? local.y : local.z;
      // The contact is expected on the axis's negative side. With along at -0.35 and a radius of
      // 0.3, Travel is 0.05; a contact exactly one radius away gives 0, a nearer one a negative
      // value.
      w.Travel = -along - wc->radius;
    } else {
      // Clears the travel left from when a hub was fitted.
      w.Travel = 0;
    }
  }
}

}  // namespace wrenchly
