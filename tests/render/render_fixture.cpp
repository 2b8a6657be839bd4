/*
 * Opens a hidden window for render tests, puts cameras, shapes and lights into its world and reads
 * drawn pixels back. The game fixture runs the plain set-up first and then builds the workshop and
 * the game on top of it. Where no display or window can be had, the test is skipped and not
 * failed. Reading a pixel needs the runtime that set-up opened.
 */
#include "tests/render/render_fixture.h"

#include "app/game_setup.h"
#include "engine/audio/audio_mixer.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window_display.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {

void RenderTest::SetUp() {
  std::string why;
  if (!engine::VirtualDisplay::Ensure(why)) GTEST_SKIP() << why;
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  runtime = engine::WindowRuntime::Open(world, options, why);
  if (!runtime) GTEST_SKIP() << "no window: " << why;
  engine::RegisterRenderTypes();
  engine::EventSystem::Install(world);
}

void GameRenderTest::SetUp() {
  RenderTest::SetUp();
  // A skip in the base only returns from the base's own SetUp, so without this check the game
  // would be built with no window.
  if (IsSkipped()) return;
  engine::AppData::Resolve(data.path());
  engine::Preferences::ResetInstance();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  engine::RegisterUiTypes();
  engine::PhysicsWorld::Install(world);
  engine::AudioMixer::Install(world, false);
  LoadWorkshopRoom(world);
  BuildGame(world);
  // The pictures of the workshop are taken without the tutorial's dimmed slides over them.
  if (auto* tutor = TutorialManager1::Instance(world)) tutor->SetScriptShown(false);
}

// Takes y counted up from the bottom edge. Each call reads the whole frame again, so it sees what
// was drawn last.
Pixel RenderTest::At(float x, float y) {
  pixels_ = runtime->window().ReadFrame();
  // The frame is stored top row first, in pixels of the drawable (the same as points here).
  int w = runtime->window().frame().width, h = runtime->window().frame().height;
  // In a frame 720 high, y = 0 reads stored row 719 and y = 719 reads row 0. Points outside are
  // clamped to the nearest edge pixel, which keeps the index in range.
  int px = std::clamp(static_cast<int>(x), 0, w - 1), py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
  size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

engine::Camera& RenderTest::MakeCamera(engine::Vector3 position, engine::Vector3 euler) {
  engine::SceneObject& o = Make("Camera");
  // Camera::Main prefers a camera with this tag over an untagged one.
  o.SetTag("MainCamera");
  o.transform().SetPosition(position);
  o.transform().SetEulerAngles(euler);
  auto& cam = o.AddComponent<engine::Camera>();
  cam.background = engine::Color::Black();
  return cam;
}

engine::SceneObject& RenderTest::MakeShape(const std::string& name, engine::ShapeKind kind, engine::Vector3 size,
                                           engine::Vector3 position, engine::Color color, const std::string& shader) {
  engine::SceneObject& o = Make(name);
  o.transform().SetPosition(position);
  engine::MeshShape s;
  s.kind = kind;
  s.size = size;
  s.segments = 32;
  o.AddComponent<engine::MeshFilter>().SetShapes({s});
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.materials[0].shader = shader;
  // The additive particle shader takes its colour from _TintColor, so the main colour is set only
  // for the others.
  if (shader == "Particles/Additive") r.materials[0].SetColor("_TintColor", color);
  else r.materials[0].SetMainColor(color);
  return o;
}

engine::Light& RenderTest::MakeLight(engine::LightType type, engine::Vector3 euler, float intensity) {
  engine::SceneObject& o = Make("Light");
  o.transform().SetEulerAngles(euler);
  auto& l = o.AddComponent<engine::Light>();
  l.type = type;
  l.intensity = intensity;
  return l;
}

}  // namespace wrenchly::testing
