#include "driving/wheel_model.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace wrenchly {
namespace {

using engine::Vector3;

constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * engine::Mathf::PI);
// The slip angle (radians) at which a tyre gives its full sideways grip.
constexpr float kPeakSlipAngle = 0.12f;
// Beyond the spring's travel the bump stop takes over, this many times stiffer.
constexpr float kBumpStopStiffness = 8;

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

Vector3 WheelModel::Forward(const engine::WheelCollider& wheel) {
  const engine::Transform& t = wheel.transform();
  return engine::Quaternion::AngleAxis(wheel.steerAngle, t.up()) * t.forward();
}

void WheelModel::Step(engine::WheelCollider& wheel, engine::Rigidbody& body, int wheelCount, float seconds) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current(wheel.world());
  if (!physics || seconds <= 0 || body.isKinematic) {
    wheel.isGrounded = false;
    return;
  }
  const engine::Transform& t = wheel.transform();
  const Vector3 up = t.up();
  const Vector3 centre = t.TransformPoint(wheel.center);
  // The wheel moves a travel up and a travel down from where it is drawn: at rest, carrying
  // its share of the car, it sits where the car model puts it.
  const float travel = std::max(0.01f, wheel.suspensionDistance);
  const Vector3 top = centre + up * travel;
  const float reach = 2 * travel + wheel.radius;
  auto hit = physics->Raycast(top, up * -1.0f, reach, kGroundLayers);
  const float lastCompression = wheel.compression * 2 * travel;
  if (!hit || hit->distance > reach) {
    wheel.isGrounded = false;
    wheel.compression = 0;
    // A wheel in the air spins down slowly, or up with its motor.
    float spin = wheel.motorTorque / std::max(1.0f, wheel.mass * wheel.radius) * seconds * kRpmPerRadPerSecond;
    wheel.rpm = wheel.rpm * 0.99f + spin;
    if (wheel.brakeTorque > 0) wheel.rpm = 0;
    return;
  }
  const float share = std::max(1.0f, body.mass) / static_cast<float>(std::max(1, wheelCount));
  const float compressed = reach - hit->distance;  // metres from full extension
  // A wheel that lands has no speed of compression yet: the damper would throw the car back up.
  const float rate = wheel.isGrounded ? std::clamp((compressed - lastCompression) / seconds, -3.0f, 3.0f) : 0.0f;
  // The spring is centred on the drawn pose and carries the car's weight there.
  float load = share * kGravity + wheel.suspensionSpring.spring * (compressed - travel) +
               wheel.suspensionSpring.damper * rate;
  if (compressed > travel * 1.8f) load += kBumpStopStiffness * wheel.suspensionSpring.spring * (compressed - travel * 1.8f);
  load = std::max(0.0f, load);
  wheel.compression = compressed / (2 * travel);
  wheel.isGrounded = true;

  const Vector3 contact = hit->point;
  const Vector3 normal = hit->normal;
  Vector3 forward = Forward(wheel);
  forward = (forward - normal * Vector3::Dot(forward, normal)).Normalized();
  const Vector3 side = Vector3::Cross(normal, forward).Normalized();
  const Vector3 arm = contact - body.transform().position();
  const Vector3 velocity = body.velocity + Vector3::Cross(body.angularVelocity, arm);
  const float along = Vector3::Dot(velocity, forward);
  const float across = Vector3::Dot(velocity, side);

  // The step is split into pieces (finer at low speed, where the tyre's grip is stiffest against
  // the car's motion) and the pieces' forces averaged.
  const int pieces = std::fabs(along) < wheel.substepThreshold ? wheel.substepsBelow : wheel.substepsAbove;
  const float dt = seconds / static_cast<float>(pieces);
  const float r = std::max(0.05f, wheel.radius);
  const float gripAlong = load * wheel.forwardFriction.extremumValue * wheel.forwardFriction.stiffness;
  const float gripAcross = load * wheel.sidewaysFriction.extremumValue * wheel.sidewaysFriction.stiffness;
  float vAlong = along, vAcross = across;
  float sumAlong = 0, sumAcross = 0, lastWanted = 0;
  for (int i = 0; i < pieces; ++i) {
    float drive = wheel.motorTorque / r;
    // The brake holds the wheel: it takes away at most the speed the wheel has in this piece.
    float brakeMax = wheel.brakeTorque / r;
    float stopping = share * std::fabs(vAlong) / dt;
    float brake = -Sign(vAlong) * std::min(brakeMax, stopping);
    float wanted = drive + brake;
    lastWanted = wanted;
    float fAlong = std::clamp(wanted, -gripAlong, gripAlong);
    // Sideways the tyre resists its slip angle up to its grip, never more than stops the slide.
    float slipAngle = std::atan2(vAcross, std::max(1.0f, std::fabs(vAlong)));
    float fAcross = -std::clamp(slipAngle / kPeakSlipAngle, -1.0f, 1.0f) * gripAcross;
    fAcross = Sign(fAcross) * std::min(std::fabs(fAcross), share * std::fabs(vAcross) / dt);
    // Both together stay inside the tyre's friction circle.
    float total = std::hypot(fAlong, fAcross), circle = std::max(gripAlong, gripAcross);
    if (total > circle && total > 0) fAlong *= circle / total, fAcross *= circle / total;
    vAlong += fAlong / share * dt;
    vAcross += fAcross / share * dt;
    sumAlong += fAlong;
    sumAcross += fAcross;
  }
  const float fAlong = sumAlong / static_cast<float>(pieces);
  const float fAcross = sumAcross / static_cast<float>(pieces);
  body.AddForceAtPosition(normal * load + forward * fAlong + side * fAcross, contact);

  // What the tyre could not pass to the road is slip: a spinning or a locked wheel.
  float forwardSlip = 0;
  if (gripAlong > 0 && std::fabs(lastWanted) > gripAlong) forwardSlip = Sign(lastWanted) * (std::fabs(lastWanted) / gripAlong - 1);
  float rolling = along / r * kRpmPerRadPerSecond;
  bool locked = wheel.brakeTorque / r > gripAlong && wheel.motorTorque == 0 && std::fabs(along) > 0.5f;
  wheel.rpm = locked ? 0.0f : rolling * (1 + std::max(0.0f, forwardSlip * Sign(along)));
  if (locked) forwardSlip = -Sign(along);
  wheel.spinAngle = engine::Mathf::Repeat360(wheel.spinAngle + wheel.rpm * 6.0f * seconds);
  wheel.hit.point = contact;
  wheel.hit.normal = normal;
  wheel.hit.force = load;
  wheel.hit.forwardSlip = forwardSlip;
  wheel.hit.sidewaysSlip = std::atan2(across, std::max(1.0f, std::fabs(along)));
}

}  // namespace wrenchly
