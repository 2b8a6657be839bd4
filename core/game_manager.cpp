#include "core/game_manager.h"

#include "core/game_start.h"
#include "core/save_data_container.h"
#include "core/scene_singleton.h"
#include "engine/core/application.h"
#include "screens/workshop_screens.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

GameManager* GameManager::Instance(const engine::World& world) { return SceneSingleton<GameManager>(world); }

void GameManager::Fields(engine::FieldList& f) {
  f("_currentGameMode", _currentGameMode);
  f("_carConstructorCore", _carConstructorCore);
  f("_ownerSprites", _ownerSprites);
  f("_winAucSnd", _winAucSnd);
  f("_loseAucSnd", _loseAucSnd);
  f("_equipSnd", _equipSnd);
  f("_dataDirty", _dataDirty);
}

CarConstructorCore* GameManager::ConstructorCore() const { return _carConstructorCore.Get(); }

CarConstructorCore* GameManager::Workshop(const engine::World& world) {
  GameManager* gm = Instance(world);
  return gm ? gm->ConstructorCore() : nullptr;
}

void GameManager::Start() {
  engine::Application& app = engine::Application::Instance();
  _onQuit = app.onQuit.Add(this, &GameManager::SavePendingNow);
  _onFocus = app.onFocusChanged.Add([this](bool focused) {
    if (!focused) SavePendingNow();
  });
  StartGameManager(*this);
}

void GameManager::OnDestroy() {
  engine::Application& app = engine::Application::Instance();
  app.onQuit.Remove(_onQuit);
  app.onFocusChanged.Remove(_onFocus);
}

void GameManager::SavePendingNow() {
  if (!_dataDirty) return;
  CancelInvoke(&GameManager::DefferSave);
  DefferSave();
}

void GameManager::SetDataDirty() {
  if (_dataDirty) return;
  _dataDirty = true;
  Invoke(&GameManager::DefferSave, kSaveDelaySeconds);
}

void GameManager::DefferSave() {
  // A failed save clears the flag too: the next change schedules a new attempt.
  if (auto* save = SaveDataContainer::Instance(world())) save->Save();
  _dataDirty = false;
}

void GameManager::SwitchGameMode(GameMode gameMode) {
  _currentGameMode = gameMode;
  CarConstructorCore* core = ConstructorCore();
  switch (gameMode) {
    case GameMode::Garage:
      if (core) {
        core->BodyShow = core->SuspensionShow = core->EngineShow = true;
        core->ResetColor();
        core->ShowMissingParts(false);
        core->ShowBrokenPart(false);
        core->ChangeCamera(CamType::BodyCam);
      }
      ArrangeScreensForMode(world(), gameMode);
      return;
    case GameMode::Unmount:
      if (core) {
        core->BodyShow = false;
        core->SuspensionShow = core->EngineShow = true;
        core->ShowMissingParts(false);
        core->ShowBrokenPart(false);
      }
      ArrangeScreensForMode(world(), gameMode);
      return;
    case GameMode::Mount:
      if (core) {
        core->ShowMissingParts(true);
        core->ShowBrokenPart(false);
      }
      ArrangeScreensForMode(world(), gameMode);
      return;
    case GameMode::ShowDetails:
      if (core) {
        core->ShowMissingParts(false);
        core->ShowBrokenPart(true);
      }
      ArrangeScreensForMode(world(), gameMode);
      return;
  }
  throw engine::ArgumentOutOfRange("gameMode", static_cast<int32_t>(gameMode));
}

}  // namespace wrenchly
