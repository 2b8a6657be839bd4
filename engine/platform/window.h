#pragma once
// The game's window (SDL2) with its OpenGL 3.3 core context and Dear ImGui. It feeds SDL's
// events into the world's input (the left button is the touch pointer, the wheel zooms like a
// pinch, fingers arrive as touches), toggles full screen on F11, reports focus changes and
// the close button to the application, and presents each frame.
//
// A frame is drawn straight into the window's back buffer and shown. A screenshot taken between
// frames draws the last frame again into a picture of its own (the 3D scene through
// `drawScene`, then the same widget lists; the world has not stepped since), so the window
// keeps no second copy of its pixels and no blit for every frame.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/platform/gamepad.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/imgui_painter.h"

struct SDL_Window;

namespace engine {

class EventSystem;

struct WindowOptions {
  std::string title = "Wrenchly";
  int width = 1280, height = 720;
  bool vsync = true;
  bool hidden = false;  // tests and benchmarks draw without showing anything
  bool fullscreen = false;
};

class Window {
 public:
  // Null, with the reason, when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands everything SDL has queued to the world's input and the application.
  void PumpEvents(World& world);
  // Starts the ImGui frame; the world's step may draw with ImGui after this.
  void BeginFrame();
  // Draws ImGui's lists over the 3D frame and shows the frame.
  void Present();

  // Window size in screen points: what the input and the widgets measure in.
  int width() const { return width_; }
  int height() const { return height_; }
  RenderTarget& frame() { return frame_; }
  GlRenderer& renderer() { return *renderer_; }
  UiFonts& fonts() { return fonts_; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The picture the desktop shows in the title bar and the task switcher (a PNG). False, with the
  // reason, when it cannot be read; the window keeps the desktop's default icon then.
  bool SetIcon(const std::string& pngFile, std::string& why);
  // Waits for the display's refresh before showing a frame (adaptive where the driver has it).
  void SetVsync(bool on);
  // Draws the 3D scene of the frame last shown into `target`; without it a read frame has only
  // the widgets, on black.
  std::function<void(RenderTarget& target)> drawScene;
  // The pixels of the last frame shown, top row first (RGBA); kept until the next frame, so
  // reading the same frame again costs nothing.
  const std::vector<unsigned char>& ReadFrame();
  bool SavePng(const std::string& file, std::string& why);
  std::string glRenderer() const;

 private:
  Window() = default;
  void Resized();
  // Waits for the font atlas rasterised on its own thread while the game builds, and uploads it.
  void FinishFonts();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  UiFonts fonts_;
  std::thread fontRasteriser_;
  RenderTarget frame_;  // the window's own framebuffer (0), at the drawable's size
  std::vector<unsigned char> readFrame_;
  static constexpr int kFramesBetweenHeapTrims = 60;
  int framesSinceHeapTrim_ = 0;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool imguiReady_ = false;
  std::unordered_map<long long, Vector2> fingers_;
  std::unique_ptr<Gamepads> gamepads_;
};

}  // namespace engine
