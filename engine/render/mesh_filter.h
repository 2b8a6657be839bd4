#pragma once
// The shape of an object: simple shapes from content, merged into one mesh on first use.
#include <memory>
#include <optional>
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

// The box, in world space, around the mesh of `object` as it stands now; empty without a mesh.
std::optional<Bounds> WorldBounds(SceneObject& object);
// The box around every mesh of `root` and the objects under it (hidden renderers too, so a view
// framed on it does not change when a group is put aside); empty when there is none.
std::optional<Bounds> WorldBoundsUnder(SceneObject& root);

}  // namespace engine
