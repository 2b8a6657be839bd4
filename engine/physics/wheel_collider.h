#pragma once
// A wheel: a suspension ray with a spring and a tyre. This holds what the workshop and the
// driving code set and read (spring, torques, steering, contact); the driving model moves it.
#include "engine/scene/scene.h"

namespace engine {

struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
  void Fields(FieldList& f) {
    f("spring", spring);
    f("damper", damper);
    f("targetPosition", targetPosition);
  }
};

struct WheelFrictionCurve {
  float extremumSlip = 0.4f, extremumValue = 1, asymptoteSlip = 0.8f, asymptoteValue = 0.5f, stiffness = 1;
  void Fields(FieldList& f) {
    f("extremumSlip", extremumSlip);
    f("extremumValue", extremumValue);
    f("asymptoteSlip", asymptoteSlip);
    f("asymptoteValue", asymptoteValue);
    f("stiffness", stiffness);
  }
};

struct WheelHit {
  Vector3 point;
  Vector3 normal = Vector3::Up();
  float force = 0;
  float forwardSlip = 0;
  float sidewaysSlip = 0;
};

class WheelCollider : public Component {
  WRENCHLY_COMPONENT(WheelCollider)
 public:
  float radius = 0.35f;
  float mass = 20;
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0;
  Vector3 center;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction, sidewaysFriction;
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;

  void Fields(FieldList& f) override {
    f("radius", radius);
    f("mass", mass);
    f("suspensionDistance", suspensionDistance);
    f("forceAppPointDistance", forceAppPointDistance);
    f("center", center);
    f("suspensionSpring", suspensionSpring);
    f("forwardFriction", forwardFriction);
    f("sidewaysFriction", sidewaysFriction);
    f("motorTorque", motorTorque);
    f("brakeTorque", brakeTorque);
    f("steerAngle", steerAngle);
  }

  // Contact and spin, written by the wheel model each physics step.
  bool isGrounded = false;
  float rpm = 0;
  WheelHit hit;
  bool GetGroundHit(WheelHit& out) const {
    if (isGrounded) out = hit;
    return isGrounded;
  }
  // Where the wheel's visual should be: the suspension's current extension and the spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  float compression = 0;  // 0 = fully extended, 1 = fully compressed
  float spinAngle = 0;    // degrees

  // How finely the wheel model divides a physics step: `stepsBelow` pieces while the car is
  // slower than `speedThreshold` (m/s), `stepsAbove` when faster.
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substepThreshold = speedThreshold;
    substepsBelow = stepsBelow < 1 ? 1 : stepsBelow;
    substepsAbove = stepsAbove < 1 ? 1 : stepsAbove;
  }
  float substepThreshold = 5;
  int substepsBelow = 1, substepsAbove = 1;
};

}  // namespace engine
