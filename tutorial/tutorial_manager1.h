#pragma once
// The guided first-play tutorial. For now it carries the flags the rest of the game reads and
// sets (a new game flags the tutorial; while it runs, orders and auctions follow its fixed
// course); its script of slides arrives with the tutorial itself.
#include "core/tutorial_progress.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class TutorialManager1 : public engine::Component, public TutorialProgress {
  WRENCHLY_COMPONENT(TutorialManager1)
 public:
  static TutorialManager1* Instance(const engine::World& world);
  // True when the scene has a tutorial and it runs in this run.
  static bool Running(const engine::World& world);

  void Fields(engine::FieldList& f) override {
    f("TutorStarted", TutorStarted);
    f("TutorCarCreated", TutorCarCreated);
    f("_carSpawned", _carSpawned);
    f("_win", _win);
  }
  // The tutorial's script, run as a routine of the game manager.
  engine::Routine Init() override;

  bool IsStarted() const override { return TutorStarted; }
  bool IsTutorCarCreated() const override { return TutorCarCreated; }
  void NoteTutorCarCreated() override { TutorCarCreated = true; }
  void NoteCarSpawned() override { _carSpawned = true; }

  bool TutorStarted = false;
  bool TutorCarCreated = false;
  bool _carSpawned = false;
  bool _win = false;
};

}  // namespace wrenchly
