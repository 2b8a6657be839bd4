#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// Key names as the game reads them: lower-case SDL names ("f1", "escape", "space", "a").
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // tolower is undefined for negative values, so each character passes through unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// SDL numbers the middle button 2 and the right one 3, while the input takes right as 1 and middle
// as 2. Other buttons give -1, which PumpEvents skips.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL falls back to drivers that show nothing; a player would get an invisible game, so those
  // count only when asked for by name (SDL_VIDEODRIVER).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn straight into the window's back buffer, depth test and all.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    why = std::string("the window could not be made (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    why = std::string("OpenGL 3.3 is not available (") + SDL_GetError() + ")";
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->SetVsync(options.vsync);
  try {
    w->renderer_ = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    why = std::string("the renderer could not start: ") + e.what();
    return nullptr;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the overlay keeps no layout file in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The backend makes its shaders and an RGBA font texture together; made while the atlas holds
  // only ImGui's small default face, that texture is dropped for our single-channel one.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  io.Fonts->Clear();
  w->fonts_.Load();
  // Rasterising the faces takes tens of milliseconds and nothing but the frames' painting needs
  // them, so it runs beside the game's building; the first frame waits for it. Until then no
  // ImGui call is made on this thread (ImGui's allocation counter is shared).
  w->fontRasteriser_ = std::thread([atlas = io.Fonts] {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  });
  w->imguiReady_ = true;
  w->gamepads_ = std::make_unique<Gamepads>();
  if (options.fullscreen) w->SetFullscreen(true);
  w->Resized();
  Log::Debugf("Window {}x{} on {}", w->width_, w->height_, w->glRenderer());
  return w;
}

Window::~Window() {
  if (fontRasteriser_.joinable()) fontRasteriser_.join();
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  if (imguiReady_) {
    fonts_.ReleaseAtlas();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  gamepads_.reset();
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetIcon(const std::string& pngFile, std::string& why) {
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels whatever the file holds, which is why a row below is w
  // * 4 bytes.
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    why = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
  } else {
    why = SDL_GetError();
  }
  // The surface only borrowed these pixels, so they must outlive it.
  stbi_image_free(pixels);
  return surface != nullptr;
}

std::string Window::glRenderer() const {
  // glGetString gives null when it fails, for example with no current context.
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + ", OpenGL " + (v ? v : "?");
}

void Window::Resized() {
  SDL_GetWindowSize(window_, &width_, &height_);
  int pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  frame_.width = std::max(1, pw);
  frame_.height = std::max(1, ph);
  std::vector<unsigned char>().swap(readFrame_);  // read at the old size
}

void Window::SetFullscreen(bool on) {
  // Desktop full screen keeps the display's current mode; 0 returns to a window.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warningf("Full screen is not available ({})", SDL_GetError());
    return;
  }
  // Changed only on success, so the next F11 still toggles from the real state.
  fullscreen_ = on;
  Resized();
}

void Window::SetVsync(bool on) {
  // -1 asks for adaptive sync, which lets a late frame swap at once; drivers without it refuse,
  // and plain sync is used.
  if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::FinishFonts() {
  if (!fontRasteriser_.joinable()) return;
  fontRasteriser_.join();
  fonts_.UploadAtlas();
}

void Window::PumpEvents(World& world) {
  FinishFonts();
  Input& in = world.input();
  EventSystem* ui = EventSystem::Current(world);
  bool fingersMoved = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (imguiReady_) ImGui_ImplSDL2_ProcessEvent(&e);
    // The developer overlay keeps the mouse while the pointer is over one of its panels.
    bool overlayHasMouse = imguiReady_ && ImGui::GetIO().WantCaptureMouse;
    switch (e.type) {
      case SDL_QUIT: Application::Instance().RequestQuit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::Instance().SetFocused(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Application::Instance().SetFocused(false); break;
          case SDL_WINDOWEVENT_CLOSE: Application::Instance().RequestQuit(); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        in.FeedPointerMove({static_cast<float>(e.motion.x), static_cast<float>(height_ - e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = ButtonIndex(e.button.button);
        if (b < 0) break;
        in.FeedPointerMove({static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y)});
        if (e.type == SDL_MOUSEBUTTONDOWN && !overlayHasMouse) in.FeedPointerDown(b);
        if (e.type == SDL_MOUSEBUTTONUP) in.FeedPointerUp(b);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (!overlayHasMouse) in.FeedScroll(e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
        fingers_[static_cast<long long>(e.tfinger.fingerId)] = {e.tfinger.x * static_cast<float>(width_),
                                                                (1 - e.tfinger.y) * static_cast<float>(height_)};
        fingersMoved = true;
        break;
      case SDL_FINGERUP:
        fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
        fingersMoved = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
        if (imguiReady_ && ImGui::GetIO().WantCaptureKeyboard && e.type == SDL_KEYDOWN) break;
        in.FeedKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (gamepads_) gamepads_->Handle(e, in);
        break;
      case SDL_TEXTINPUT:
        if (ui && !(imguiReady_ && ImGui::GetIO().WantCaptureKeyboard)) ui->FeedText(e.text.text);
        break;
      default: break;
    }
  }
  if (fingersMoved) {
    std::vector<std::pair<int, Vector2>> list;
    for (auto& [id, pos] : fingers_) list.emplace_back(static_cast<int>(id), pos);
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    in.FeedTouches(list);
  }
  in.SetScreenSize(width_, height_);
}

void Window::BeginFrame() {
  FinishFonts();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void Window::Present() {
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame_.width, frame_.height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  SDL_GL_SwapWindow(window_);
  std::vector<unsigned char>().swap(readFrame_);
  renderer_->textures().EndFrame();
  // The driver's buffers for a frame come and go by megabytes, and the C library gives pages
  // back only from the heap's top; every 60 frames the free pages anywhere in it go back too
  // (a fraction of a millisecond).
  if (++framesSinceHeapTrim_ >= kFramesBetweenHeapTrims) {
    framesSinceHeapTrim_ = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }
}

const std::vector<unsigned char>& Window::ReadFrame() {
  if (!readFrame_.empty()) return readFrame_;
  // After the swap the back buffer's pixels are the driver's to reuse, so the frame is drawn
  // again the way Present drew it, into a picture of its own that lives only for this read.
  RenderTarget copy;
  ResizeTarget(copy, frame_.width, frame_.height);
  if (drawScene) {
    drawScene(copy);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
  glViewport(0, 0, copy.width, copy.height);
  if (ImDrawData* widgets = imguiReady_ ? ImGui::GetDrawData() : nullptr; widgets && widgets->Valid)
    ImGui_ImplOpenGL3_RenderDrawData(widgets);
  size_t row = static_cast<size_t>(frame_.width) * 4;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(frame_.height)), topDown(bottomUp.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame_.width, frame_.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DeleteTarget(copy);
  for (int y = 0; y < frame_.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<long>(row) * (frame_.height - 1 - y), row, topDown.begin() + static_cast<long>(row) * y);
  // What the player sees is opaque, whatever alpha the drawing left behind.
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  readFrame_ = std::move(topDown);
  return readFrame_;
}

bool Window::SavePng(const std::string& file, std::string& why) {
  const auto& pixels = ReadFrame();
  if (!stbi_write_png(file.c_str(), frame_.width, frame_.height, 4, pixels.data(), frame_.width * 4)) {
    why = "cannot write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace engine
