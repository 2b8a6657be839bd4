#pragma once
// Pictures made on demand from the scene: a component that knows how to stage a named
// picture (a thing to show and a camera on it). The window renderer asks the sources in the
// world the first time a widget shows a name that is neither a kept picture nor a content
// file, and keeps what they drew for the rest of the run.
#include <functional>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace engine {

class PictureSource : public Component {
 public:
  // Draws `camera`'s view into the picture being made, at `width` x `height` pixels.
  using Draw = std::function<void(const Camera& camera, int width, int height)>;
  // Stages the picture `name`, calls `draw` once and answers true; answers false (drawing
  // nothing) when this source does not know the name.
  virtual bool MakePicture(std::string_view name, const Draw& draw) = 0;
};

}  // namespace engine
