#pragma once
// The game core's manager: the workshop mode, the shared sounds and portraits, the way to the
// workshop controller, and the deferred save (one save ten seconds after the first change).
#include <string>
#include <vector>

#include "car/car_model_source.h"
#include "core/game_mode.h"
#include "core/workshop_view.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace wrenchly {

// Only named here: the floors above the workshop reach its controller through the game manager,
// which holds it as the WorkshopView the content links to.
class CarConstructorCore;

class GameManager : public engine::Component, public CarModelSource {
  WRENCHLY_COMPONENT(GameManager)
 public:
  static constexpr float kSaveDelaySeconds = 10;
  static constexpr float kSaveRetrySeconds = 30;

  static GameManager* Instance(const engine::World& world);
  // The workshop controller of the scene's game manager; null when either is missing.
  static CarConstructorCore* Workshop(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void OnDestroy() override;

  GameMode CurrentGameMode() const { return _currentGameMode; }
  void SetCurrentGameMode(GameMode mode) { _currentGameMode = mode; }
  CarConstructorCore* ConstructorCore() const;
  engine::SceneObject* CarModels() const override;
  const std::vector<std::string>& OwnerSprites() const { return _ownerSprites; }
  engine::AudioSource* WinAucSnd() const { return _winAucSnd.Get(); }
  engine::AudioSource* LoseAucSnd() const { return _loseAucSnd.Get(); }
  engine::AudioSource* EquipSnd() const { return _equipSnd.Get(); }
  bool DataDirty() const { return _dataDirty; }

  // Requests a save; requests while one is pending are absorbed by it.
  void SetDataDirty();
  // The pending save itself, run by the timed call SetDataDirty schedules.
  void DefferSave();
  // A pending save is written at once when the game quits or loses focus, so the last ten
  // seconds of play are not lost.
  void SavePendingNow();
  // Sets the mode and arranges the workshop view, then the screens, for it.
  void SwitchGameMode(GameMode gameMode);

 private:
  GameMode _currentGameMode = GameMode::Garage;
  engine::Ref<WorkshopView> _carConstructorCore;
  std::vector<std::string> _ownerSprites;  // pictures of the customers, by content path
  engine::Ref<engine::AudioSource> _winAucSnd, _loseAucSnd, _equipSnd;
  bool _dataDirty = false;
  engine::EventToken _onQuit{}, _onFocus{};
};

}  // namespace wrenchly
