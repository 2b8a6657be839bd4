#pragma once
// The shape of an object: simple shapes from content, merged into one mesh on first use.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace engine {

class MeshFilter : public Component {
  WRENCHLY_COMPONENT(MeshFilter)
 public:
  std::vector<MeshShape> shapes;
  void Fields(FieldList& f) override { f("shapes", shapes); }

  // The merged mesh (built when first asked for, and again after the shapes change).
  const Mesh& GetMesh();
  std::shared_ptr<Mesh> SharedMesh();
  void SetShapes(std::vector<MeshShape> s);

 private:
  std::shared_ptr<Mesh> mesh_;
  size_t builtFrom_ = 0;  // a cheap check that the shapes were not edited behind our back
};

}  // namespace engine
