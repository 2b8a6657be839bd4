#pragma once
// The settings: the three volumes in steps of ten, the language, full screen, vsync and the
// notifications, each stored and applied the moment it is pressed; "Restart tutorial" leaves the
// tutorial for the next new game, and "New game" (after its confirmation) keeps this game as a
// backup and starts afresh. A pausing panel: the game stands still while it is open.
#include <vector>

#include "core/game_settings.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "screens/popup_panel.h"

namespace wrenchly {

class SettingsScreen : public PopupPanel {
  WRENCHLY_COMPONENT(SettingsScreen)
 public:
  static constexpr float kVolumeStep = 0.1f;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void OnEnable() override;

  engine::SceneObject* NewGameConfirm() const { return _newGameConfirm.Get(); }

 private:
  // One volume row: its minus and plus buttons and the percentage between them.
  struct VolumeRow {
    engine::Ref<engine::Button> down, up;
    engine::Ref<engine::Text> value;
  };
  void Refresh();
  void Change(const std::function<void(GameSettings&)>& edit);
  void StartNewGame();

  VolumeRow _master, _effects, _engine;
  std::vector<engine::Ref<engine::Button>> _languageButtons;  // in the order of the languages offered
  engine::Ref<engine::Button> _fullscreenButton, _vsyncButton, _notificationsButton;
  engine::Ref<engine::Button> _restartTutorialButton, _newGameButton, _confirmNewGameButton;
  engine::Ref<engine::Text> _tutorialNote;
  engine::Ref<engine::SceneObject> _newGameConfirm;
};

}  // namespace wrenchly
