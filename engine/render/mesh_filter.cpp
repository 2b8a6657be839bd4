#include "engine/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::SharedMesh() {
  if (!mesh_ || builtFrom_ != shapes.size()) {
    mesh_ = BuildMesh(shapes);
    builtFrom_ = shapes.size();
  }
  return mesh_;
}

const Mesh& MeshFilter::GetMesh() { return *SharedMesh(); }

}  // namespace engine
