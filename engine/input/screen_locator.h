#pragma once
// Where things are on screen, for tools that press the pointer on them (scripts, tests, bots).
// The widget toolkit answers for widgets and the main camera for 3D objects; until they are
// installed the answer is "unknown" and callers say so.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct ScreenLocator {
  // The centre of a widget's rectangle, in screen pixels with (0,0) at the bottom left.
  static inline std::function<std::optional<Vector2>(SceneObject&)> widgetCentre;
  // Where the main camera sees a world point; empty when it is behind the camera.
  static inline std::function<std::optional<Vector2>(Vector3)> worldToScreen;
  // Where a press reaches a 3D object: a point on its mesh that the main camera sees in front
  // of every other pickable object (the centre of its mesh when nothing is in the way).
  static inline std::function<std::optional<Vector2>(SceneObject&)> objectScreenPoint;
  // Writes a PNG of the window; false (with a reason) when there is nothing to capture.
  static inline std::function<bool(const std::string& file, std::string& why)> screenshot;
};

}  // namespace engine
