#pragma once
// The way into the game's menus: Escape, or the window losing focus, pauses the game with the
// pause panel (resume, settings, quit); the gear on the main screen and the pause panel's
// settings button open the settings. Escape closes the uppermost of them instead when one is
// open. The pause is one of the pausing panels, so it shares their time-scale rule.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class MenuControl : public engine::Component {
  WRENCHLY_COMPONENT(MenuControl)
 public:
  static MenuControl* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // True while the pause panel is shown.
  bool Paused() const;
  void Pause();
  engine::SceneObject* PausePanel() const { return _pausePanel.Get(); }
  engine::SceneObject* SettingsScreen() const { return _settingsScreen.Get(); }

 private:
  void OnEscape();

  engine::Ref<engine::SceneObject> _pausePanel, _settingsScreen, _newGameConfirm;
  std::vector<engine::Ref<engine::Button>> _settingsButtons;
  engine::Ref<engine::Button> _quitButton;
  engine::EventToken _onFocus{};
};

}  // namespace wrenchly
