/*
 * Turns key presses into workshop commands on each update, through a chain of early returns: a
 * focused text field stops everything, then a missing GameManager, then a test drive that is under
 * way. Mode keys go to the GameManager, while "n" puts a fresh copy of a car model into the
 * workshop. The last such copy is remembered in _devCar, so that the next press can destroy it
 * once another car has been selected.
 */
#include "workshop/workshop_dev_keys.h"

#include <algorithm>

#include "core/car_restore.h"
#include "core/game_manager.h"
#include "engine/ui/event_system.h"
#include "workshop/car_constructor_core.h"
#include "workshop/test_drive.h"

namespace wrenchly {

void WorkshopDeveloperKeys::Update() {
  // Keys typed into a text field (the cheat panel's car index) are text, not workshop commands.
  if (const engine::EventSystem* ui = engine::EventSystem::Current(world()); ui && ui->focusedField()) return;
  const engine::Input& in = world().input();
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  // "t" takes the car on the lift for a test drive, and back; the other keys wait for its return.
  if (TestDrive* drive = TestDrive::Of(world())) {
    if (in.GetKeyDown("t")) {
      if (drive->active())
        drive->BackToLift();
      else
        drive->Begin();
      // Ends the update, so another key pressed at the same moment cannot act on a car that is
      // just leaving or coming back.
      return;
    }
    if (drive->active()) return;
  }
  static constexpr std::pair<const char*, GameMode> kModeKeys[] = {
      {"1", GameMode::Garage}, {"2", GameMode::Unmount}, {"3", GameMode::Mount}, {"4", GameMode::ShowDetails}};
  // The loop does not stop at a match: with "2" and "3" pressed in the same update both switches
  // run, and Mount is asked for last.
  for (auto [key, mode] : kModeKeys)
    if (in.GetKeyDown(key)) {
      engine::Log::Debugf("Developer key {}: mode {}", key, engine::EnumToString(mode));
      gm->SwitchGameMode(mode);
    }
  if (in.GetKeyDown("n")) BringNextCarModel();
}

void WorkshopDeveloperKeys::BringNextCarModel() {
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  if (!core || !core->CarsContainer) return;
  std::vector<ParametersKeeper*> models;
  // Only direct children count as models, and copies are skipped, or the round would grow with the
  // cars it brings.
  for (engine::Transform* t : core->CarsContainer->transform().children())
    if (auto* model = t->gameObject().GetComponent<ParametersKeeper>(); model && !IsCarCopy(t->gameObject()))
      models.push_back(model);
  if (models.empty()) {
    engine::Log::Warning("Developer key n: there are no car models");
    return;
  }
  size_t next = 0;
  if (ParametersKeeper* current = core->Car ? core->ParamsKeeper() : nullptr) {
    auto it = std::find_if(models.begin(), models.end(),
                           [&](ParametersKeeper* m) { return m->CarName == current->CarName; });
    // The car in the workshop is matched by name, as it may be a copy and not the model itself.
    // With three models and the current one at index 2, (2 + 1) % 3 gives 0; an unknown name also
    // leaves 0.
    if (it != models.end()) next = static_cast<size_t>(it - models.begin() + 1) % models.size();
  }
  // Read before _devCar is overwritten, and destroyed only after SelectCar has moved on to the new
  // copy, so the workshop's selected car is not pulled away beforehand.
  engine::SceneObject* previous = _devCar.Get();
  ParametersKeeper& copy = CopyCarModel(*models[next]);
  _devCar = &copy.gameObject();
  core->SelectCar(&copy);
  if (previous) world().Destroy(*previous);
  engine::Log::Debugf("Developer key n: {} in the workshop", copy.CarName);
}

}  // namespace wrenchly
