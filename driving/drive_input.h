#pragma once
// The driving input: the "Vertical" and "Horizontal" axes and the "space" key as the driving
// model reads them. An axis takes what the platform feeds (a gamepad's stick and triggers, a
// script), else the arrow keys or WASD, else the on-screen pedals and steering wheel.
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace wrenchly {

class TouchDriveControls;

struct DriveInput {
  static float Vertical(engine::World& world);
  static float Horizontal(engine::World& world);
  static bool Handbrake(engine::World& world);

 private:
  static float Axis(engine::World& world, const char* name, float keys, float touch);
};

// The pedals and the steering wheel drawn on the screen while the car is driven: for a touch
// screen, and for a mouse. Shown only while `shown` is set (the test drive sets it).
class TouchDriveControls : public engine::Component {
  WRENCHLY_COMPONENT(TouchDriveControls)
 public:
  static constexpr float kWheelSize = 190, kPedalWidth = 100, kPedalHeight = 140;
  // Pixels of sideways drag on the wheel for full lock.
  static constexpr float kFullLockDrag = 90;

  void Update() override;
  void OnGUI() override;

  // Where each control sits on a screen of `width` x `height` (top-left origin, pixels).
  static engine::Rect GasRect(float width, float height);
  static engine::Rect BrakeRect(float width, float height);
  static engine::Rect WheelRect(float width, float height);

  bool shown = false;
  float vertical = 0, horizontal = 0;

 private:
  int wheelFinger_ = -2;  // the finger (or -1 the mouse) holding the wheel
  float wheelGrabX_ = 0;
};

}  // namespace wrenchly
