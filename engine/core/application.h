#pragma once
// The application around the world: the quit path and focus changes. The window layer and the
// signal handlers call RequestQuit; the run loop notices it, raises onQuit once (pending work
// such as a deferred save hooks in there) and ends the run.
#include <atomic>
#include <utility>

#include "engine/core/event.h"

namespace engine {

class Application {
 public:
  static Application& Instance();

  // Safe to call from a signal handler: it only sets a flag.
  void RequestQuit() { quitRequested_.store(true); }
  bool QuitRequested() const { return quitRequested_.load(); }
  // Raises onQuit the first time; later calls do nothing.
  void Quit();
  // A fresh run in the same process (a new game): the run loop rebuilds the world between
  // frames and clears the request.
  void RequestRestart() { restartRequested_ = true; }
  bool TakeRestartRequest() { return std::exchange(restartRequested_, false); }
  void SetFocused(bool focused);
  bool Focused() const { return focused_; }
  void Reset();  // for tests: a fresh application state

  Event<> onQuit;
  Event<bool> onFocusChanged;
  bool isHeadless = true;
  bool isDebugBuild = false;

 private:
  std::atomic<bool> quitRequested_{false};
  bool quitDone_ = false;
  bool restartRequested_ = false;
  bool focused_ = true;
};

}  // namespace engine
