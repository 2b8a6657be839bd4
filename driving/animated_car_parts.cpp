/*
 * Moves parts in the physics step along one of two paths. A car with wheel entries only has the
 * ground contact of its first wheel noted; for any other car the step goes on to the spinning
 * parts and the steering wheel. Start finds the car record on the same object, and without it
 * nothing moves.
 */
#include "driving/animated_car_parts.h"

#include "car/car_part.h"
#include "car/parameters_keeper.h"

namespace wrenchly {

void AnimatedCarParts::Fields(engine::FieldList& f) {
  f("ParamsKeeper", ParamsKeeper);
  f("SpinningParts", SpinningParts);
  f("HubTravelUpDown", HubTravelUpDown);
  f("HubTurningDueToSteering", HubTurningDueToSteering);
  f("BrakeDiskRotation", BrakeDiskRotation);
  f("AmrLookingAtHub", AmrLookingAtHub);
  f("AbsorberCompression", AbsorberCompression);
  f("BeamAxlePosition", BeamAxlePosition);
  f("DriveshaftLookAtHub", DriveshaftLookAtHub);
  f("SpinningEngineParts", SpinningEngineParts);
  f("SteeringWheelSpinning", SteeringWheelSpinning);
}

void AnimatedCarParts::Start() { ParamsKeeper = GetComponent<ParametersKeeper>(); }

void AnimatedCarParts::FixedUpdate() {
  ParametersKeeper* car = ParamsKeeper.Get();
  if (!car) return;
  if (!car->Wheels.empty()) {
    engine::WheelCollider* first = car->Wheels.front().WheelCollider.Get();
    // The flag is only raised here, so a later jump does not take it back.
    if (first && first->isGrounded) car->WheelsTouchedGround = true;
    return;
  }
  if (car->Engine.IsEngineWorking && SpinningEngineParts)
    for (const auto& ref : SpinningParts) {
      CarPart* p = ref.Get();
      // A reference whose part is gone is skipped, and the others keep spinning.
      if (!p) continue;
      engine::Vector3 axis;
      switch (p->rotationAxis) {
        case CarPart::RotationAxis::X: axis = {kEngineSpinPerStep, 0, 0}; break;
        case CarPart::RotationAxis::Y: axis = {0, kEngineSpinPerStep, 0}; break;
        case CarPart::RotationAxis::Z: axis = {0, 0, kEngineSpinPerStep}; break;
      }
      p->transform().Rotate(axis);
    }
  engine::SceneObject* dummy = car->Body.SteeringWheelDummy.Get();
  aWheel* frontLeft = car->WheelFL();
  // Without a front-left wheel there is no steer angle to follow.
  engine::WheelCollider* steer = frontLeft ? frontLeft->WheelCollider.Get() : nullptr;
  if (dummy && SteeringWheelSpinning && steer) {
    // Only the z angle follows the steering, 10 degrees of steer giving 50 here; x and y keep the
    // wheel's tilt.
    engine::Vector3 e = dummy->transform().localEulerAngles();
    dummy->transform().SetLocalEulerAngles({e.x, e.y, kSteeringRatio * steer->steerAngle});
  }
}

}  // namespace wrenchly
