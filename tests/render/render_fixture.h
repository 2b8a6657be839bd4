#pragma once
// A hidden window on a display (a private virtual one when the machine has none) and a small
// scene builder, for tests that read back what the renderer drew.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window_runtime.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {

struct Pixel {
  int r, g, b;
};

class RenderTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override { runtime.reset(); }

  // One frame drawn and shown.
  void Frame() { runtime->RunFrame(kFrameTime); }
  // The pixel at screen point (x, y), origin at the bottom left as the input measures.
  Pixel At(float x, float y);
  Pixel At(engine::Vector2 p) { return At(p.x, p.y); }

  engine::Camera& MakeCamera(engine::Vector3 position, engine::Vector3 euler = {});
  engine::SceneObject& MakeShape(const std::string& name, engine::ShapeKind kind, engine::Vector3 size,
                                 engine::Vector3 position, engine::Color color, const std::string& shader = "Standard");
  engine::Light& MakeLight(engine::LightType type, engine::Vector3 euler, float intensity = 1);

  std::unique_ptr<engine::WindowRuntime> runtime;
  std::vector<unsigned char> pixels_;
};

// The whole game built in the window: the workshop room, its car models and the screens.
class GameRenderTest : public RenderTest {
 protected:
  void SetUp() override;
  TempFolder data;
};

}  // namespace wrenchly::testing
