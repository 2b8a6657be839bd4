#pragma once
// A perspective camera. The one tagged "MainCamera" (or the first enabled one) draws the
// window; others draw into offscreen pictures (the part preview, car pictures).
#include <cstdint>
#include <optional>
#include <utility>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace engine {

class Camera : public Component {
  WRENCHLY_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 200;
  Color background = Color::FromHex("#1B1F24");
  int32_t cullingMask = -1;  // bit n set: layer n is drawn
  int depth = 0;             // higher draws later (on top)
  std::string targetTexture;  // empty: the window; else the name of an offscreen picture
  Vector2 targetSize{512, 512};  // pixels of that picture
  Vector2 viewportPosition{0, 0};
  Vector2 viewportSize{1, 1};

  void Fields(FieldList& f) override {
    f("fieldOfView", fieldOfView);
    f("nearClip", nearClip);
    f("farClip", farClip);
    f("background", background);
    f("cullingMask", cullingMask);
    f("depth", depth);
    f("targetTexture", targetTexture);
    f("targetSize", targetSize);
    f("viewportPosition", viewportPosition);
    f("viewportSize", viewportSize);
  }

  bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1; }
  // Projection of the world onto a screen of the given size (pixels, origin bottom left).
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix(float aspect) const;
  // Empty when the point is behind the camera.
  std::optional<Vector2> WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
  // The ray from the camera through a screen point: origin and unit direction in the world.
  std::pair<Vector3, Vector3> ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const;

  static Camera* Main(const World& world);
};

enum class LightType { Directional, Point, Spot };
WRENCHLY_ENUM_NAMES(LightType, "Directional", "Point", "Spot")

class Light : public Component {
  WRENCHLY_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  bool shadows = false;
  void Fields(FieldList& f) override {
    f("type", type);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("spotAngle", spotAngle);
    f("shadows", shadows);
  }
};

}  // namespace engine
