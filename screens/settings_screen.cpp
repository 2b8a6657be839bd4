/*
 * Drives the settings panel: each button press becomes an edit of the stored settings, and the
 * panel is then redrawn from what the service holds. Start wires the buttons once, while OnEnable
 * resets the note and the confirmation and refreshes the labels every time the panel opens.
 * Volume, language and toggle presses share one path, Change, which copies the current values,
 * edits the copy, passes it to the settings service and calls Refresh. Starting a new game goes
 * its own way, through saving, setting the save aside and asking the application to restart.
 */
#include "screens/settings_screen.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/run_services.h"
#include "core/widgets.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "localization/ui_localization.h"

namespace wrenchly {
namespace {

// Whole steps of ten, so repeated presses never drift off 0 or 100 %.
float Stepped(float volume, int steps) {
  // Rounding to tenths first snaps an uneven volume onto the grid: 0.75 becomes 8 tenths, so one
  // step down gives 0.7 and one step up gives 0.9.
  const float tenths = std::round(volume * 10) + static_cast<float>(steps);
  // Clamped while still in tenths, so a press at either end changes nothing: 1.0 plus a step is 11
  // tenths, held at 10, which is 1.0 again.
  return std::clamp(tenths, 0.0f, 10.0f) / 10;
}

void SetCaptionKey(engine::Button* button, const char* key) {
  if (!button) return;
  if (auto* caption = button->gameObject().GetComponentInChildren<UILocalization>(true))
    if (caption->Key() != key) caption->SetKey(key);
}

// The chosen language's button is filled with the accent, the others plain.
void MarkChosen(engine::Button* button, bool chosen) {
  if (!button) return;
  if (auto* fill = button->GetComponent<engine::Image>())
    fill->color = engine::Color::FromHex(chosen ? "#FF8A1F" : "#2A3440");
  if (auto* caption = button->gameObject().GetComponentInChildren<engine::Text>(true))
    caption->color = engine::Color::FromHex(chosen ? "#1E2630" : "#F2F4F7");
}

}  // namespace

void SettingsScreen::Fields(engine::FieldList& f) {
  // This override replaces the base version, so the panel's own fields have to be listed from
  // here.
  PopupPanel::Fields(f);
  f("_masterDown", _master.down);
  f("_masterUp", _master.up);
  f("_masterValue", _master.value);
  f("_effectsDown", _effects.down);
  f("_effectsUp", _effects.up);
  f("_effectsValue", _effects.value);
  f("_engineDown", _engine.down);
  f("_engineUp", _engine.up);
  f("_engineValue", _engine.value);
  f("_languageButtons", _languageButtons);
  f("_fullscreenButton", _fullscreenButton);
  f("_vsyncButton", _vsyncButton);
  f("_notificationsButton", _notificationsButton);
  f("_restartTutorialButton", _restartTutorialButton);
  f("_newGameButton", _newGameButton);
  f("_confirmNewGameButton", _confirmNewGameButton);
  f("_tutorialNote", _tutorialNote);
  f("_newGameConfirm", _newGameConfirm);
}

void SettingsScreen::Start() {
  PopupPanel::Start();
  // A reference that resolves to no button is skipped, so a layout without one of the controls
  // still gets the others wired.
  auto onClick = [](const engine::Ref<engine::Button>& ref, std::function<void()> action) {
    if (auto* b = ref.Get()) b->onClick.AddListener(std::move(action));
  };
  // The member pointer says which volume the row edits. The handlers outlive this call, so they
  // capture the pointer by value and never the row.
  auto volumeRow = [&](VolumeRow& row, float GameSettings::*volume) {
    onClick(row.down, [this, volume] { Change([&](GameSettings& s) { s.*volume = Stepped(s.*volume, -1); }); });
    onClick(row.up, [this, volume] { Change([&](GameSettings& s) { s.*volume = Stepped(s.*volume, 1); }); });
  };
  volumeRow(_master, &GameSettings::masterVolume);
  volumeRow(_effects, &GameSettings::effectsVolume);
  volumeRow(_engine, &GameSettings::engineVolume);
  const auto& languages = SettingsService::Languages();
  // Buttons and languages are paired by index, and the loop stops at the shorter list. Each
  // handler keeps its own copy of its language.
  for (size_t i = 0; i < _languageButtons.size() && i < languages.size(); ++i)
    onClick(_languageButtons[i], [this, language = languages[i]] { Change([&](GameSettings& s) { s.language = language; }); });
  onClick(_fullscreenButton, [this] { Change([](GameSettings& s) { s.fullscreen = !s.fullscreen; }); });
  onClick(_vsyncButton, [this] { Change([](GameSettings& s) { s.vsync = !s.vsync; }); });
  onClick(_notificationsButton, [this] { Change([](GameSettings& s) { s.notifications = !s.notifications; }); });
  // Only leaves a request for the next new game; the running game goes on, and the note tells the
  // player the press was taken.
  onClick(_restartTutorialButton, [this] {
    SettingsService::RequestTutorialForNextNewGame();
    SetShownRef(_tutorialNote.Get(), true);
  });
  onClick(_newGameButton, [this] { SetShown(_newGameConfirm.Get(), true); });
  onClick(_confirmNewGameButton, [this] { StartNewGame(); });
}

void SettingsScreen::OnEnable() {
  PopupPanel::OnEnable();
  // The panel object is reused, so a note or an open confirmation from the last visit would
  // otherwise still be showing.
  SetShownRef(_tutorialNote.Get(), false);
  SetShown(_newGameConfirm.Get(), false);
  Refresh();
}

// The edit works on a copy and the service receives the whole set at once. Refresh then reads back
// from the service, so the labels show what it holds rather than what was asked for.
void SettingsScreen::Change(const std::function<void(GameSettings&)>& edit) {
  SettingsService* service = SettingsService::Of(world());
  if (!service) {
    engine::Log::Error("The scene has no settings service; the setting is not changed");
    return;
  }
  GameSettings next = service->Values();
  edit(next);
  service->Change(next);
  Refresh();
}

void SettingsScreen::Refresh() {
  const SettingsService* service = SettingsService::Of(world());
  // Without a service the panel shows the default settings instead of staying blank.
  const GameSettings values = service ? service->Values() : GameSettings{};
  auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
  SetLabel(_master.value.Get(), percent(values.masterVolume));
  SetLabel(_effects.value.Get(), percent(values.effectsVolume));
  SetLabel(_engine.value.Get(), percent(values.engineVolume));
  const auto& languages = SettingsService::Languages();
  for (size_t i = 0; i < _languageButtons.size() && i < languages.size(); ++i)
    MarkChosen(_languageButtons[i].Get(), languages[i] == values.language);
  SetCaptionKey(_fullscreenButton.Get(), values.fullscreen ? "SettingOn" : "SettingOff");
  SetCaptionKey(_vsyncButton.Get(), values.vsync ? "SettingOn" : "SettingOff");
  SetCaptionKey(_notificationsButton.Get(), values.notifications ? "SettingOn" : "SettingOff");
}

void SettingsScreen::StartNewGame() {
  // The game being replaced is written whole first, then kept aside under its own name.
  if (auto* gm = GameManager::Instance(world())) gm->SavePendingNow();
  GameSaver* saver = GameSaver::Of(world());
  // A failed backup closes the confirmation and stops here, before the restart, so the current
  // game is not given up without a copy.
  if (saver && !saver->SetAsideForNewGame()) {
    engine::Log::Error("The current game could not be kept as a backup; no new game is started");
    SetShown(_newGameConfirm.Get(), false);
    return;
  }
  engine::Log::Debug("New game from the settings");
  engine::Application::Instance().RequestRestart();
}

}  // namespace wrenchly
