#include "screens/menu_control.h"

#include "core/game_ui.h"
#include "core/scene_singleton.h"
#include "engine/core/application.h"
#include "engine/core/state_dump.h"
#include "engine/scene/world.h"

namespace wrenchly {
namespace {

bool Shown(const engine::Ref<engine::SceneObject>& ref) {
  const engine::SceneObject* o = ref.Get();
  return o && o->activeInHierarchy();
}

}  // namespace

MenuControl* MenuControl::Instance(const engine::World& world) { return SceneSingleton<MenuControl>(world); }

void MenuControl::Fields(engine::FieldList& f) {
  f("_pausePanel", _pausePanel);
  f("_settingsScreen", _settingsScreen);
  f("_newGameConfirm", _newGameConfirm);
  f("_settingsButtons", _settingsButtons);
  f("_quitButton", _quitButton);
}

void MenuControl::Awake() {
  engine::StateDump::Register("paused", [](engine::World& w) {
    MenuControl* menus = Instance(w);
    return nlohmann::json(menus && menus->Paused());
  });
}

void MenuControl::Start() {
  for (const auto& ref : _settingsButtons)
    if (auto* b = ref.Get()) b->onClick.AddListener([this] { SetShown(_settingsScreen.Get(), true); });
  // The pause panel's quit is the game's own quit path: pending work is written, the run ends.
  if (auto* b = _quitButton.Get()) b->onClick.AddListener([] { engine::Application::Instance().RequestQuit(); });
  // A player called away finds the game standing still; the save on focus loss is the game
  // manager's.
  _onFocus = engine::Application::Instance().onFocusChanged.Add([this](bool focused) {
    if (!focused) Pause();
  });
}

void MenuControl::OnDestroy() { engine::Application::Instance().onFocusChanged.Remove(_onFocus); }

void MenuControl::Update() {
  if (world().input().GetKeyDown("escape")) OnEscape();
}

bool MenuControl::Paused() const { return Shown(_pausePanel); }

void MenuControl::Pause() { SetShown(_pausePanel.Get(), true); }

void MenuControl::OnEscape() {
  if (Shown(_newGameConfirm))
    SetShown(_newGameConfirm.Get(), false);
  else if (Shown(_settingsScreen))
    SetShown(_settingsScreen.Get(), false);
  else
    SetShown(_pausePanel.Get(), !Paused());
}

}  // namespace wrenchly
