#pragma once
// Scenery that fades while it stands between the workshop camera and what the camera orbits: a
// lift post never hides the part the player works on. It sits beside `CamControl` on the
// camera's object and fades the renderers under the scene objects it names.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class SightLineFade : public engine::Component {
  WRENCHLY_COMPONENT(SightLineFade)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Scene paths of the objects whose renderers may fade ("WorkshopRoom/Lift").
  std::vector<std::string> Fading;
  // The see-through share of a faded renderer's colour.
  float FadedAlpha = 0.12f;
  // How far from the line of sight a renderer's box still counts as in the way (metres): the
  // part looked at has a size too.
  float Clearance = 0.35f;
  // Anything this close to the camera fades: it would fill the view.
  float NearDistance = 0.9f;

  // Whether the renderer is faded now.
  bool IsFaded(const engine::MeshRenderer& renderer) const;

 private:
  struct Faded {
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::Material> own;  // its materials before it faded
  };
  void FindRenderers();
  void Fade(engine::MeshRenderer& renderer);
  void Restore(Faded& faded);
  void RestoreAll();

  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  std::vector<Faded> _faded;
};

}  // namespace wrenchly
