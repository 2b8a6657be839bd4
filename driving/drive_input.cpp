/*
 * Turns platform axes, keys, fingers and the mouse into one throttle-and-brake value and one
 * steering value. TouchDriveControls::Update rebuilds its own two values from the fingers on each
 * update, and DriveInput reads them only when neither the platform nor the keys give anything.
 * OnGUI then draws from DriveInput's result rather than from the touch values, so the picture
 * matches the input that won. Hit testing and drawing share the same rectangles, and finger
 * positions are flipped to a top-left origin to fit them.
 */
#include "driving/drive_input.h"

#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace wrenchly {
namespace {

// Gives null when there are no controls, when they belong to another world or when they are
// hidden, so callers need a single check. The static instance serves every world, which is why the
// world is compared.
TouchDriveControls* Controls(engine::World& world) {
  static engine::SceneInstance<TouchDriveControls> instance;
  TouchDriveControls* c = instance.Get(world);
  return c && &c->world() == &world && c->shown ? c : nullptr;
}

// Two keys for the same direction count once and opposite directions cancel: "up" with "w" gives
// 1, "up" with "s" gives 0.
float Keys(const engine::Input& in, const char* plus, const char* plusAlt, const char* minus, const char* minusAlt) {
  float v = 0;
  if (in.GetKey(plus) || in.GetKey(plusAlt)) v += 1;
  if (in.GetKey(minus) || in.GetKey(minusAlt)) v -= 1;
  return v;
}

struct Finger {
  int id;
  engine::Vector2 at;  // top-left origin
  bool began;
};

// Every finger on the screen, and the mouse while its button is held, in GUI coordinates.
std::vector<Finger> Fingers(const engine::Input& in) {
  std::vector<Finger> out;
  const float h = static_cast<float>(in.ScreenHeight());
  for (const engine::Touch& t : in.Touches())
    out.push_back({t.fingerId, {t.position.x, h - t.position.y}, t.phase == engine::TouchPhase::Began});
  // The mouse counts only while no finger is down, under the id -1.
  if (in.TouchCount() == 0 && in.GetMouseButton(0))
    out.push_back({-1, {in.MousePosition().x, h - in.MousePosition().y}, in.GetMouseButtonDown(0)});
  return out;
}

}  // namespace

// What the platform feeds wins (a gamepad, a script), then the keys, then the screen's controls.
float DriveInput::Axis(engine::World& world, const char* name, float keys, float touch) {
  // Exactly zero means "nothing fed", so a centred stick lets the keys through, while the smallest
  // non-zero value overrides them.
  if (float fed = world.input().GetAxis(name); fed != 0) return fed;
  if (keys != 0) return keys;
  return Controls(world) ? touch : 0.0f;
}

float DriveInput::Vertical(engine::World& world) {
  TouchDriveControls* c = Controls(world);
  return Axis(world, "Vertical", Keys(world.input(), "up", "w", "down", "s"), c ? c->vertical : 0);
}

float DriveInput::Horizontal(engine::World& world) {
  TouchDriveControls* c = Controls(world);
  return Axis(world, "Horizontal", Keys(world.input(), "right", "d", "left", "a"), c ? c->horizontal : 0);
}

bool DriveInput::Handbrake(engine::World& world) { return world.input().GetKey("space"); }

engine::Rect TouchDriveControls::WheelRect(float, float height) {
  return {24, height - kWheelSize - 24, kWheelSize, kWheelSize};
}
engine::Rect TouchDriveControls::BrakeRect(float width, float height) {
  return {width - 700, height - kPedalHeight - 24, kPedalWidth, kPedalHeight};
}
engine::Rect TouchDriveControls::GasRect(float width, float height) {
  return {width - 585, height - kPedalHeight - 24, kPedalWidth, kPedalHeight};
}

void TouchDriveControls::Update() {
  // Starting from zero each time is what releases the pedals and centres the steering once the
  // fingers are gone.
  vertical = horizontal = 0;
  if (!shown) {
    wheelFinger_ = -2;
    return;
  }
  const engine::Input& in = world().input();
  const float w = static_cast<float>(in.ScreenWidth()), h = static_cast<float>(in.ScreenHeight());
  bool wheelHeld = false;
  for (const Finger& f : Fingers(in)) {
    if (GasRect(w, h).Contains(f.at)) vertical += 1;
    if (BrakeRect(w, h).Contains(f.at)) vertical -= 1;
    // Steering is measured from where the finger landed, not from the wheel's middle, so grabbing
    // the rim does not jerk the car. This stands before the id check so that a new grab counts in
    // the same pass. Grabbed at x = 100 and dragged to 145, it gives 45 / 90 = 0.5.
    if (f.began && WheelRect(w, h).Contains(f.at)) wheelFinger_ = f.id, wheelGrabX_ = f.at.x;
    if (f.id == wheelFinger_) {
      wheelHeld = true;
      horizontal = engine::Mathf::Clamp((f.at.x - wheelGrabX_) / kFullLockDrag, -1.0f, 1.0f);
    }
  }
  // The holding finger has left the screen; -2 matches neither a finger set here nor the mouse's
  // -1, so the next grab must begin on the wheel.
  if (!wheelHeld) wheelFinger_ = -2;
  // Two fingers on one pedal would add up to 2; one on each pedal gives 0.
  vertical = engine::Mathf::Clamp(vertical, -1.0f, 1.0f);
}

void TouchDriveControls::OnGUI() {
  if (!shown) return;
  const engine::Input& in = world().input();
  const float w = static_cast<float>(in.ScreenWidth()), h = static_cast<float>(in.ScreenHeight());
  engine::GuiStyle caption;
  caption.fontSize = 20;
  caption.bold = true;
  caption.alignment = engine::TextAnchor::MiddleCenter;
  // The drawn controls follow whatever drives: a finger, the keys or a gamepad.
  const float pedal = DriveInput::Vertical(world());
  engine::Rect wheel = WheelRect(w, h);
  engine::Gui::RotateAroundPivot(DriveInput::Horizontal(world()) * 90, wheel.center());
  engine::Gui::DrawTexture(wheel, "driving/steering_wheel.png");
  engine::Gui::ResetRotation();
  const engine::Rect brake = BrakeRect(w, h), gas = GasRect(w, h);
  engine::Gui::DrawTexture(brake, pedal < 0 ? "driving/pedal_pressed.png" : "driving/pedal.png");
  engine::Gui::DrawTexture(gas, pedal > 0 ? "driving/pedal_pressed.png" : "driving/pedal.png");
  engine::Gui::Label({brake.x, brake.yMax() - 40, brake.width, 30}, "Brake", caption);
  engine::Gui::Label({gas.x, gas.yMax() - 40, gas.width, 30}, "Gas", caption);
}

}  // namespace wrenchly
