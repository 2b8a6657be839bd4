#pragma once
// Opens and closes the cheat panel: Ctrl+Shift+C in every build, the panel's close button, or
// the developer overlay's "Cheats" action. It sits on the panel's always-shown root, so the
// keys work while the panel is hidden.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class CheatPanelToggle : public engine::Component {
  WRENCHLY_COMPONENT(CheatPanelToggle)
 public:
  void Fields(engine::FieldList& f) override {
    f("_panel", _panel);
    f("_closeButton", _closeButton);
  }
  void Start() override;
  void Update() override;

  void Toggle() { Show(!Shown()); }
  void Show(bool shown);
  bool Shown() const;

 private:
  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::Button> _closeButton;
};

}  // namespace wrenchly
