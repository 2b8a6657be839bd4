/*
 * Keeps the game mode, gives access to the workshop and decides when progress is written. Changes
 * call SetDataDirty, which starts a timer for DefferSave; quitting or losing focus saves at once
 * through SavePendingNow. A failed write leaves the data dirty and sets the timer again.
 */
#include "core/game_manager.h"

#include "core/game_start.h"
#include "core/game_ui.h"
#include "core/run_services.h"
#include "core/scene_singleton.h"
#include "core/tutorial_progress.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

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

// Null when no workshop view is set; Workshop adds the case of a missing manager, so its callers
// have one null to test.
CarConstructorCore* GameManager::ConstructorCore() const {
  WorkshopView* view = _carConstructorCore.Get();
  return view ? view->Controller() : nullptr;
}

engine::SceneObject* GameManager::CarModels() const {
  WorkshopView* view = _carConstructorCore.Get();
  return view ? view->CarModels() : nullptr;
}

CarConstructorCore* GameManager::Workshop(const engine::World& world) {
  GameManager* gm = Instance(world);
  return gm ? gm->ConstructorCore() : nullptr;
}

// The save handlers are added before StartGameManager, because that call may already mark the data
// dirty.
void GameManager::Start() {
  engine::Application& app = engine::Application::Instance();
  _onQuit = app.onQuit.Add(this, &GameManager::SavePendingNow);
  _onFocus = app.onFocusChanged.Add([this](bool focused) {
    if (!focused) SavePendingNow();
  });
  StartGameManager(*this);
}

// The handlers hold a pointer to this object and the application is shared, so they must be
// removed before the object is gone.
void GameManager::OnDestroy() {
  engine::Application& app = engine::Application::Instance();
  app.onQuit.Remove(_onQuit);
  app.onFocusChanged.Remove(_onFocus);
}

void GameManager::SavePendingNow() {
  if (!_dataDirty) return;
  // Drops the waiting timer, otherwise DefferSave would run a second time after this direct call.
  CancelInvoke(&GameManager::DefferSave);
  DefferSave();
}

// Only the first change starts the timer. Later ones join the same save, so a steady stream of
// changes cannot keep pushing it back.
void GameManager::SetDataDirty() {
  if (_dataDirty) return;
  _dataDirty = true;
  Invoke(&GameManager::DefferSave, kSaveDelaySeconds);
}

void GameManager::DefferSave() {
  GameSaver* save = GameSaver::Of(world());
  // With no saver in the world there is nothing to write, so the flag is cleared and no retry is
  // set.
  if (!save || save->Save()) {
    _dataDirty = false;
    return;
  }
  // The run stays unsaved until a write succeeds: a full disk or a locked file must not wait
  // for the player's next change, which may never come before they quit.
  engine::Log::Warningf("The game will try to save again in {} s", kSaveRetrySeconds);
  Invoke(&GameManager::DefferSave, kSaveRetrySeconds);
}

void GameManager::SwitchGameMode(GameMode gameMode) {
  _currentGameMode = gameMode;
  switch (gameMode) {
    case GameMode::Garage:
    case GameMode::Unmount:
    case GameMode::Mount:
    case GameMode::ShowDetails: break;
    default: throw engine::ArgumentOutOfRange("gameMode", static_cast<int32_t>(gameMode));
  }
  // The view and the interface are each optional; the workshop is arranged before the interface.
  if (WorkshopView* view = _carConstructorCore.Get()) view->ArrangeForMode(gameMode);
  if (GameUi* ui = GameUi::Of(world())) ui->ArrangeForMode(gameMode);
}

// Asks for the first save, resumes the tutorial if one is running and schedules the reminder;
// services missing from the world are skipped.
void StartGameManager(GameManager& manager) {
  const engine::World& world = manager.world();
  // Refreshing the labels also marks the data dirty, so a new run writes its first save soon.
  if (auto* ui = GameUi::Of(world))
    ui->UpdateGoldLabels();
  else
    manager.SetDataDirty();
  if (TutorialProgress::Running(world))
    manager.StartRoutine(TutorialProgress::Of(world)->Init(), "TutorialManager1.Init");
  if (auto* notifications = Notifications::Of(world))
    notifications->SendNotification("waiting-customer", " ", "The client is waiting for the car to be fixed", 5184000);
}

}  // namespace wrenchly
