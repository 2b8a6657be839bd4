#pragma once
// Our ray-cast wheels on the physics world's rigid body: each physics step every wheel casts its
// suspension ray at the ground, pushes the body up with a spring and a damper, and grips the
// road forward and sideways with the motor and brake torque, the steer angle and the friction
// its collider carries. What it found (grounded, the contact with its slips, the spin) stays on
// the collider for the car record and the driving model to read.
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace wrenchly {

struct WheelModel {
  // The layers a wheel stands on: the test track's ground and bumps.
  static constexpr int32_t kGroundLayers = 1 << 0;
  // The suspension's rest point carries this share of the car's weight at full spring.
  static constexpr float kGravity = 9.81f;

  // One physics step of `seconds` for one wheel of `body`, which carries `wheelCount` wheels.
  static void Step(engine::WheelCollider& wheel, engine::Rigidbody& body, int wheelCount, float seconds);
  // The wheel's forward direction in the world, turned by its steer angle.
  static engine::Vector3 Forward(const engine::WheelCollider& wheel);
};

}  // namespace wrenchly
