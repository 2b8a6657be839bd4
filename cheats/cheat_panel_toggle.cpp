/*
 * Shows and hides the cheat panel, with the keyboard shortcut polled each frame in Update and the
 * close button connected once in Start.
 */
#include "cheats/cheat_panel_toggle.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace wrenchly {
namespace {

bool EitherKey(const engine::Input& in, const char* left, const char* right) {
  return in.GetKey(left) || in.GetKey(right);
}

}  // namespace

void CheatPanelToggle::Start() {
  if (!_panel) engine::Log::Warning("The cheats have no panel to show");
  if (engine::Button* close = _closeButton.Get()) close->onClick.AddListener([this] { Show(false); });
}

void CheatPanelToggle::Update() {
  const engine::Input& in = world().input();
  // The modifiers may already be held; only C has to go down in this frame, so holding all three
  // keys toggles once.
  if (in.GetKeyDown("c") && EitherKey(in, "left ctrl", "right ctrl") && EitherKey(in, "left shift", "right shift"))
    Toggle();
}

void CheatPanelToggle::Show(bool shown) {
  engine::SceneObject* panel = _panel.Get();
  // Asking for the current state returns early, so the log line marks real changes only.
  if (!panel || panel->activeSelf() == shown) return;
  panel->SetActive(shown);
  engine::Log::Debugf("Cheat panel {}", shown ? "opened" : "closed");
}

bool CheatPanelToggle::Shown() const {
  const engine::SceneObject* panel = _panel.Get();
  return panel && panel->activeInHierarchy();
}

}  // namespace wrenchly
