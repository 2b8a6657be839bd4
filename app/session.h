#pragma once
// One run of the game: the world with the game built into it, stepped with a fixed frame time
// (headless) or the real one (window).
#include <memory>

#include "app/cli.h"
#include "engine/scene/world.h"

namespace wrenchly {

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  engine::World& world() { return *world_; }
  float frameTime() const { return frameTime_; }
  void StepFrame() { world_->Step(frameTime_); }
  void StepFrames(long n) {
    for (long i = 0; i < n && !QuitRequested(); ++i) StepFrame();
  }
  bool QuitRequested() const;
  // The game's own quit path: pending work is finished, then the run ends.
  void Quit();

 private:
  std::unique_ptr<engine::World> world_;
  float frameTime_;
};

}  // namespace wrenchly
