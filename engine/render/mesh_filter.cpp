#include "engine/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::SharedMesh() {
  if (!mesh_ || builtFrom_ != shapes.size()) {
    mesh_ = BuildMesh(shapes);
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

}  // namespace engine
