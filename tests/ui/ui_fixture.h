#pragma once
// Widgets in a bare headless world with its event system, pressed through the input layer.
#include "engine/ui/ui.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {

class UiTest : public WorldTest {
 protected:
  UiTest() {
    engine::EventSystem::Install(world);
    canvas = &Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
  }
  // A widget rectangle: centre offset from the parent's centre and size, in canvas units.
  engine::RectTransform& Widget(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = Make(name, parent ? parent : canvas);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
  }
  engine::Button& MakeButton(const std::string& name, engine::Vector2 at, engine::Vector2 size = {200, 60},
                             engine::SceneObject* parent = nullptr) {
    auto& rt = Widget(name, at, size, parent);
    rt.gameObject().AddComponent<engine::Image>();
    return rt.gameObject().AddComponent<engine::Button>();
  }
  // Screen point (pixels, bottom-left origin) of a canvas position relative to its centre.
  engine::Vector2 Point(engine::Vector2 canvasOffset) {
    float k = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
    return {world.input().ScreenWidth() * 0.5f + canvasOffset.x * k, world.input().ScreenHeight() * 0.5f + canvasOffset.y * k};
  }
  void Press(engine::Vector2 screen) {
    world.input().FeedPointerMove(screen);
    world.input().FeedPointerDown(0);
    Step();
  }
  void MoveTo(engine::Vector2 screen) {
    world.input().FeedPointerMove(screen);
    Step();
  }
  void Release() {
    world.input().FeedPointerUp(0);
    Step();
  }
  void Tap(engine::Vector2 screen) {
    Press(screen);
    Release();
  }
  engine::EventSystem& events() { return *engine::EventSystem::Current(world); }

  engine::SceneObject* canvas = nullptr;
};

}  // namespace wrenchly::testing
