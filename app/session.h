#pragma once
// One run of the game: the world with the engine's services and the game built into it,
// stepped with a fixed frame time (headless, scripts) or the real one (the window).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "engine/scene/world.h"
#include "save/save_slots.h"

namespace engine {
class WindowRuntime;
}

namespace wrenchly {

class Session {
 public:
  // Without --headless this opens the window and the sound device; it throws, saying why,
  // when there is no display to open the window on.
  explicit Session(const Options& options);
  ~Session();

  engine::World& world() { return *world_; }
  float frameTime() const { return frameTime_; }
  // One frame of the fixed frame time, or of `seconds`; in the window it is drawn and shown. A
  // garage picked during the frame starts its run after it.
  void StepFrame() { StepFrame(frameTime_); }
  void StepFrame(float seconds);
  void StepFrames(long n) {
    for (long i = 0; i < n && !QuitRequested(); ++i) StepFrame();
  }
  bool QuitRequested() const;
  // The game's own quit path: pending work is finished, then the run ends.
  void Quit();
  // A new game asked for in play: the run of the garage being played starts again after the
  // frame that asked.
  void Restart();
  // The window, or null in a headless run.
  engine::WindowRuntime* window() { return window_.get(); }

 private:
  void FollowWindowFullscreen();
  void InstallServices(bool headless);
  // The engine's services and the first run's scene.
  void BuildFirstRun();
  // Unhooks the session from the engine's globals, then closes the window and the world.
  void TearDown();
  // The scene built afresh for `run`: the workshop room with the game of its slot, or with the
  // garage picker alone (slot 0). The runtime's services stay.
  void StartRun(SlotRun run);

  Options options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::WindowRuntime> window_;
  float frameTime_;
  std::vector<std::string> serviceRoots_;
  std::optional<std::pair<bool, bool>> pendingDisplay_;  // full screen, vsync: asked before the window was there
};

// The workshop room around the lift (floor, walls, lights, tools), from content.
void LoadWorkshopRoom(engine::World& world);

}  // namespace wrenchly
