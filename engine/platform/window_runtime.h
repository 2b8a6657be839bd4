#pragma once
// The world in a window: opens it and hooks drawing into the world's frame (the 3D scene on
// the render step, the widgets, the GUI pass and the developer overlay on the GUI step), so
// that one call runs a frame the player sees.
#include <memory>
#include <string>

#include "engine/devtools/dev_overlay.h"
#include "engine/platform/window.h"

namespace engine {

class WindowRuntime {
 public:
  // Null, with the reason, when no window can be opened.
  static std::unique_ptr<WindowRuntime> Open(World& world, const WindowOptions& options, std::string& why);
  // Around a window opened already (opening it can go on while the world is built).
  static std::unique_ptr<WindowRuntime> Around(World& world, std::unique_ptr<Window> window);
  ~WindowRuntime();
  WindowRuntime(const WindowRuntime&) = delete;
  WindowRuntime& operator=(const WindowRuntime&) = delete;

  // Window events, one step of the world of `seconds`, the frame shown.
  void RunFrame(float seconds);
  Window& window() { return *window_; }
  DevOverlay& overlay() { return overlay_; }
  long framesShown() const { return framesShown_; }

 private:
  WindowRuntime(World& world, std::unique_ptr<Window> window);

  World& world_;
  std::unique_ptr<Window> window_;
  ImGuiPainter painter_;
  DevOverlay overlay_;
  EventToken renderToken_, guiToken_;
  bool inFrame_ = false;
  long framesShown_ = 0;
};

}  // namespace engine
