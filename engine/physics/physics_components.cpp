/*
 * Queues forces on a rigid body and computes world-space bounds and wheel poses. The Add methods
 * apply nothing themselves; they append to pending_ in call order, with flags marking a force at a
 * point or a torque.
 */
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { pending_.push_back({force, {}, false, false, mode}); }

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  // Turned to world space with the rotation at the time of the call; later turns do not affect it.
  AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  pending_.push_back({force, worldPoint, true, false, mode});
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { pending_.push_back({torque, {}, false, true, mode}); }

std::optional<Bounds> MeshCollider::WorldBounds() const {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) return std::nullopt;
  const Mesh& mesh = filter->GetMesh();
  if (mesh.positions.empty()) return std::nullopt;
  Matrix4x4 m = transform().localToWorldMatrix();
  // Starts at a vertex rather than the origin, which would otherwise stretch the box.
  Bounds b{m.MultiplyPoint(mesh.positions[0]), {}};
  for (Vector3 p : mesh.positions) b.Encapsulate(m.MultiplyPoint(p));
  return b;
}

void RegisterPhysicsTypes() {
  (void)ComponentType::Of<Rigidbody>();
  (void)ComponentType::Of<MeshCollider>();
  (void)ComponentType::Of<BoxCollider>();
  (void)ComponentType::Of<WheelCollider>();
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Vector3 down = transform().TransformDirection({0, -1, 0});
  // Compression 1 leaves no travel. With distance 0.2 and compression 0.25 the wheel hangs 0.15
  // below its centre.
  float travel = suspensionDistance * (1 - compression);
  position = transform().TransformPoint(center) + down * travel;
  rotation = transform().rotation() * Quaternion::Euler(spinAngle, steerAngle, 0);
}

}  // namespace engine
