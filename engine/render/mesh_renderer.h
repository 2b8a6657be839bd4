#pragma once
// Draws the object's MeshFilter with its materials (one per submesh). Switching the component
// off hides the object from cameras but keeps it in the scene.
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace engine {

class MeshRenderer : public Component {
  WRENCHLY_COMPONENT(MeshRenderer)
 public:
  std::vector<Material> materials{Material{}};
  bool castShadows = true;
  void Fields(FieldList& f) override {
    f("materials", materials);
    f("castShadows", castShadows);
  }
  Material* material() { return materials.empty() ? nullptr : &materials[0]; }
};

}  // namespace engine
