#pragma once
// A rigid body's state. Game code reads and writes it the same way with or without the physics
// engine: a headless run keeps the values, the physics world (when present) moves the body.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"

#include "engine/scene/scene.h"

namespace engine {

// Frozen axes, as bits (may be combined).
enum RigidbodyConstraints : int32_t {
  FreezeNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
WRENCHLY_ENUM_NAMES(ForceMode, "Force", "Impulse", "Acceleration", "VelocityChange")

class Rigidbody : public Component {
  WRENCHLY_COMPONENT(Rigidbody)
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int32_t constraints = FreezeNone;
  Vector3 centerOfMass;
  Vector3 velocity;
  Vector3 angularVelocity;

  void Fields(FieldList& f) override {
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("constraints", constraints);
    f("centerOfMass", centerOfMass);
    f("velocity", velocity);
    f("angularVelocity", angularVelocity);
  }

  // Forces gathered until the physics world applies them at its next step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  struct PendingForce {
    Vector3 force;
    Vector3 point;  // world point; only used when atPoint
    bool atPoint = false;
    bool torque = false;
    ForceMode mode = ForceMode::Force;
  };
  std::vector<PendingForce>& PendingForces() { return pending_; }

 private:
  std::vector<PendingForce> pending_;
};

// A collider made from the object's mesh (convex: the hull of its points).
class MeshCollider : public Component {
  WRENCHLY_COMPONENT(MeshCollider)
 public:
  bool convex = true;
  bool isTrigger = false;
  void Fields(FieldList& f) override {
    f("convex", convex);
    f("isTrigger", isTrigger);
  }
  // World-space box around the mesh of this object (from its MeshFilter); empty when it has none.
  std::optional<Bounds> WorldBounds() const;
};

class BoxCollider : public Component {
  WRENCHLY_COMPONENT(BoxCollider)
 public:
  Vector3 center;
  Vector3 size = Vector3::One();
  bool isTrigger = false;
  void Fields(FieldList& f) override {
    f("center", center);
    f("size", size);
    f("isTrigger", isTrigger);
  }
};

// Makes the rigid body and collider types (and the wheel) known by name to content files.
void RegisterPhysicsTypes();

}  // namespace engine
