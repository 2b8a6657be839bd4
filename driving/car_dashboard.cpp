// The car's dashboard in the immediate-mode pass: the speedometer and the rev counter with their
// needles, and the gear.
#include <cmath>
#include <string>

#include "driving/car_controller.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace wrenchly {
namespace {

// The numbers of a dial's scale, `count` of them from `first` in steps of `step`, spread over
// the needle's sweep from -45 to `sweepEnd` degrees, and the unit under the hub.
void Scale(engine::Rect rect, int first, int step, int count, float sweepEnd, const char* unit) {
  engine::GuiStyle style;
  style.fontSize = rect.width > 220 ? 17 : 15;
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.color = {0.95f, 0.96f, 0.97f, 1};
  const engine::Vector2 c = rect.center();
  const float r = rect.width * 0.3f;
  for (int i = 0; i < count; ++i) {
    float angle = (-45 + (sweepEnd + 45) * static_cast<float>(i) / static_cast<float>(count - 1)) * engine::Mathf::Deg2Rad;
    engine::Vector2 at{c.x - std::cos(angle) * r, c.y - std::sin(angle) * r};
    engine::Gui::Label({at.x - 20, at.y - 10, 40, 20}, std::to_string(first + step * i), style);
  }
  style.fontSize = 13;
  style.color = {0.66f, 0.71f, 0.76f, 1};
  engine::Gui::Label({c.x - 50, c.y + rect.height * 0.16f, 100, 18}, unit, style);
}

struct DialScale {
  int first, step, count;
  float sweepEnd;
  const char* unit;
};

// A dial face, its numbers, and the needle turned about `pivot` over them, in one rectangle.
void Dial(engine::Rect rect, const std::string& face, const std::string& needle, float angle, engine::Vector2 pivot,
          const DialScale& scale) {
  engine::Gui::DrawTexture(rect, face);
  Scale(rect, scale.first, scale.step, scale.count, scale.sweepEnd, scale.unit);
  engine::Gui::RotateAroundPivot(angle, pivot);
  engine::Gui::DrawTexture(rect, needle);
  engine::Gui::ResetRotation();
}

}  // namespace

float CarController::SpeedometerAngle() const {
  const ParametersKeeper* car = ParamsKeeper.Get();
  return car ? engine::Mathf::Lerp(-45, 225, car->Speed / 180) : 0.0f;
}

float CarController::TachometerAngle() const {
  return engine::Mathf::Lerp(-45, 140, (CurrentRPM + modifiers.rpmJitter) / MaxRpm);
}

void CarController::OnGUI() {
  ParametersKeeper* car = ParamsKeeper.Get();
  if (!car || !car->Engine.IsEngineWorking) return;
  const float w = static_cast<float>(world().input().ScreenWidth());
  const float h = static_cast<float>(world().input().ScreenHeight());
  if (!Speedometer.empty())
    Dial({w - 250, h - 250, 250, 250}, Speedometer, Pointer, SpeedometerAngle(), {w - 125, h - 125},
         {0, 20, 10, 225, "km/h"});
  if (!Tahometer.empty())
    Dial({w - 450, h - 220, 200, 200}, Tahometer, Pointer, TachometerAngle(), {w - 350, h - 120},
         {0, 1, 7, 140, "x1000 rpm"});
  engine::GuiStyle style;
  style.bold = true;
  engine::Gui::Label({w - 370, h - 100, 50, 30}, "Gear: " + std::to_string(CurrentGear), style);
}

}  // namespace wrenchly
