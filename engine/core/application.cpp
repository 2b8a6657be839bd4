/*
 * Holds the single application state and raises its quit and focus events.
 */
#include "engine/core/application.h"

namespace engine {

Application& Application::Instance() {
  static Application app;
  return app;
}

void Application::Quit() {
  quitRequested_.store(true);
  // quitDone_ is set before the event, so a handler that calls Quit again returns here.
  if (quitDone_) return;
  quitDone_ = true;
  onQuit.Raise();
}

void Application::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  onFocusChanged.Raise(focused);
}

void Application::Reset() {
  quitRequested_.store(false);
  quitDone_ = false;
  focused_ = true;
  restartRequested_ = false;
  onQuit.Clear();
  onFocusChanged.Clear();
}

}  // namespace engine
