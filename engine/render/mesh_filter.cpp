#include "engine/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::SharedMesh() {
  if (!mesh_ || builtFrom_ != shapes.size()) {
    mesh_ = SharedMeshOf(shapes);
    builtFrom_ = shapes.size();
  }
  return mesh_;
}

void MeshFilter::SetShapes(std::vector<MeshShape> s) {
  shapes = std::move(s);
  mesh_.reset();
  // A new shape is a new collider for the physics world to pick up.
  world().CountStructureChange();
}

const Mesh& MeshFilter::GetMesh() {
  SharedMesh();
  return *mesh_;
}

std::optional<Bounds> WorldBounds(SceneObject& object) {
  auto* filter = object.GetComponent<MeshFilter>();
  if (!filter) return std::nullopt;
  const Mesh& mesh = filter->GetMesh();
  if (mesh.positions.empty()) return std::nullopt;
  Matrix4x4 m = object.transform().localToWorldMatrix();
  Vector3 lo = mesh.bounds.min(), hi = mesh.bounds.max();
  std::optional<Bounds> box;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 pick x, y and z: corner 5 is (hi.x, lo.y, hi.z). Rotation can make any
    // corner the extreme one.
    Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    Vector3 w = m.MultiplyPoint(p);
    if (box) box->Encapsulate(w);
    else box = Bounds{w, {}};
  }
  return box;
}

std::optional<Bounds> WorldBoundsUnder(SceneObject& root) {
  std::optional<Bounds> all;
  for (MeshFilter* f : root.GetComponentsInChildren<MeshFilter>(false)) {
    std::optional<Bounds> b = WorldBounds(f->gameObject());
    if (!b) continue;
    if (all) all->Encapsulate(*b);
    else all = b;
  }
  return all;
}

}  // namespace engine
