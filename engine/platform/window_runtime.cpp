#include "engine/platform/window_runtime.h"

#include "engine/input/screen_locator.h"
#include "engine/render/picture_source.h"

namespace engine {

std::unique_ptr<WindowRuntime> WindowRuntime::Open(World& world, const WindowOptions& options, std::string& why) {
  auto window = Window::Open(options, why);
  if (!window) return nullptr;
  return Around(world, std::move(window));
}

std::unique_ptr<WindowRuntime> WindowRuntime::Around(World& world, std::unique_ptr<Window> window) {
  return std::unique_ptr<WindowRuntime>(new WindowRuntime(world, std::move(window)));
}

WindowRuntime::WindowRuntime(World& world, std::unique_ptr<Window> window)
    : world_(world), window_(std::move(window)), painter_(window_->renderer().textures(), window_->fonts()) {
  world_.input().SetScreenSize(window_->width(), window_->height());
  // Steps taken outside RunFrame (none in the game, some in tools) draw nothing.
  renderToken_ = world_.onRender.Add([this] {
    if (inFrame_) window_->renderer().Render(world_, window_->frame());
  });
  guiToken_ = world_.onGuiPass.Add([this] {
    if (!inFrame_) return;
    painter_.Paint(world_, window_->width(), window_->height());
    overlay_.Update(world_);
  });
  window_->renderer().textures().makeMissing = [this](std::string_view name) {
    for (PictureSource* source : world_.FindAllOf<PictureSource>(true)) {
      bool drawn = source->MakePicture(name, [&](const Camera& camera, int width, int height) {
        window_->renderer().RenderPicture(world_, camera, name, width, height);
      });
      if (drawn) return true;
    }
    return false;
  };
  window_->drawScene = [this](RenderTarget& target) { window_->renderer().Render(world_, target); };
  ScreenLocator::screenshot = [this](const std::string& file, std::string& why) { return window_->SavePng(file, why); };
}

// The hooks capture this object, so they must be gone before it is; the world therefore has to
// outlive it.
WindowRuntime::~WindowRuntime() {
  world_.onRender.Remove(renderToken_);
  world_.onGuiPass.Remove(guiToken_);
  ScreenLocator::screenshot = nullptr;
}

void WindowRuntime::RunFrame(float seconds) {
  window_->PumpEvents(world_);
  window_->BeginFrame();
  inFrame_ = true;
  world_.Step(seconds);
  inFrame_ = false;
  window_->Present();
  ++framesShown_;
}

}  // namespace engine
