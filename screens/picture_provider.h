#pragma once
// The pictures the cards show by name, rendered from the game's own 3D content: "cars/<Car>.png"
// from that car model in the workshop's cars container, "parts/<Kind>.png" from the first shop
// template with that picture name. Each is staged apart from the workshop (a bare copy of the
// model's meshes on a layer of its own, a key light and a three-quarter camera) and removed
// again once drawn.
#include <string_view>

#include "engine/render/picture_source.h"

namespace wrenchly {

class PictureProvider : public engine::PictureSource {
  WRENCHLY_COMPONENT(PictureProvider)
 public:
  static constexpr int kStudioLayer = 30;
  // Far below the garage, out of reach of its lamps and shadows.
  static constexpr engine::Vector3 kStudioPosition{0, -500, 0};

  bool MakePicture(std::string_view name, const Draw& draw) override;

 private:
  const engine::SceneObject* ModelFor(std::string_view name) const;
};

}  // namespace wrenchly
