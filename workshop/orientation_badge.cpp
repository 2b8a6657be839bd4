#include "workshop/orientation_badge.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "engine/ui/gui.h"
#include "localization/localization_service.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

namespace {

// Sizes on the 1280x720 reference screen, scaled with the window's height.
constexpr float kSize = 128, kMargin = 16, kRadius = 44;
constexpr float kCarWidth = 22, kCarLength = 46;
constexpr float kBelowBackButton = 84;
constexpr long kFramesBetweenScreenChecks = 6;

}  // namespace

engine::Vector2 OrientationBadge::LabelPoint(engine::Vector2 middle, float radius, float yaw, int sideways) {
  // The car's front (world +Z) and its left (world -X) as the camera sees them from above:
  // screen up is the camera's forward, screen right its right.
  float s = std::sin(yaw * engine::Mathf::Deg2Rad), c = std::cos(yaw * engine::Mathf::Deg2Rad);
  float side = static_cast<float>(sideways);
  engine::Vector2 up = sideways == 0 ? engine::Vector2{-s, c} : engine::Vector2{c * side, s * side};
  return {middle.x + up.x * radius, middle.y - up.y * radius};
}

void OrientationBadge::OnGUI() {
  auto* core = GetComponent<CarConstructorCore>();
  if (!core || !core->CarOnLift() || core->gameMode != CarConstructorCore::GameMode::Garage) return;
  // Only over the workshop's own view, never over a board, a list or a popup. Which screens are
  // shown changes only with the scene, and asking goes through all of them: asked again when the
  // scene changed, a few times a second at most.
  long frame = world().time().frameCount;
  if (world().StructureChanges() != _screensCheckedAt && frame - _screensCheckedFrame >= kFramesBetweenScreenChecks) {
    _screensCheckedAt = world().StructureChanges();
    _screensCheckedFrame = frame;
    GameUi* ui = GameUi::Of(world());
    _overWorkshop = !ui || ui->WorkshopScreenOnTop();
  }
  // A popup pauses the game and veils the view: the badge goes with the view.
  if (!_overWorkshop || world().time().timeScale == 0) return;
  const engine::Input& in = world().input();
  float scale = static_cast<float>(in.ScreenHeight()) / 720.0f;
  if (scale <= 0) return;
  engine::Vector3 forward = transform().forward();
  float yaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
  float size = kSize * scale, margin = kMargin * scale;
  // In the garage view the bottom left corner is free; on the lift the shop panel opens there,
  // so the badge goes up under the Back button.
  GameManager* gm = GameManager::Instance(world());
  bool garage = !gm || gm->CurrentGameMode() == GameMode::Garage;
  float top = garage ? static_cast<float>(in.ScreenHeight()) - margin - size : kBelowBackButton * scale;
  engine::Rect panel{margin, top, size, size};
  engine::Vector2 middle{panel.x + size / 2, panel.y + size / 2};
  engine::Gui::Box(panel, engine::Color::FromHex("#1E2630EB"));

  // The car from above, its nose in the accent colour, turned so its front points where the
  // camera sees the car's front.
  engine::Gui::RotateAroundPivot(-yaw, middle);
  float w = kCarWidth * scale, l = kCarLength * scale;
  engine::Gui::Box({middle.x - w / 2, middle.y - l / 2, w, l}, engine::Color::FromHex("#A9B4C2"));
  engine::Gui::Box({middle.x - w / 2, middle.y - l / 2, w, l * 0.22f}, engine::Color::FromHex("#FF8A1F"));
  engine::Gui::ResetRotation();

  LocalizationService& texts = LocalizationService::Instance(world());
  engine::GuiStyle style;
  style.fontSize = 16 * scale;
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.color = engine::Color::FromHex("#F2F4F7");
  const struct {
    const char* key;
    int sideways;
  } labels[] = {{"BadgeFront", 0}, {"BadgeLeft", -1}, {"BadgeRight", 1}};
  for (const auto& label : labels) {
    engine::Vector2 at = LabelPoint(middle, kRadius * scale, yaw, label.sideways);
    float boxWidth = 60 * scale, boxHeight = 20 * scale;
    engine::Gui::Label({at.x - boxWidth / 2, at.y - boxHeight / 2, boxWidth, boxHeight}, texts.GetTextByKey(label.key),
                       style);
  }
}

}  // namespace wrenchly
