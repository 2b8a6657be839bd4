#pragma once
// The tutorial's course as the rules see it: whether it runs, and the steps they report (the
// tutorial's car made at an auction, a car put on the lift). The tutorial implements it; a world
// without a tutorial never runs one.
#include "engine/scene/scene.h"

namespace wrenchly {

class TutorialProgress {
 public:
  static TutorialProgress* Of(const engine::World& world);
  // True when the scene has a tutorial and it runs in this run.
  static bool Running(const engine::World& world);

  virtual ~TutorialProgress() = default;
  virtual bool IsStarted() const = 0;
  virtual bool IsTutorCarCreated() const = 0;
  virtual void NoteTutorCarCreated() = 0;
  virtual void NoteCarSpawned() = 0;
  // The tutorial's script, run as a routine of the game manager.
  virtual engine::Routine Init() = 0;
};

}  // namespace wrenchly
