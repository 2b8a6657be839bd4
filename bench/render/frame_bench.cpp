// Frame benchmark: the whole game with a car on the lift in the garage view and in the
// show-faults view (the pointer sweeping over it so the touch ray and the widget ray casts work
// every frame), and the room with a block of many more parts; each stepped headless (logic,
// physics, widgets, no drawing) and in a 1280x720 window (software rendering under a virtual
// display on CI). Prints the median, the 99th percentile and the mean of the frame times, the
// 99th percentile against the 16.7 ms a 60 Hz display gives a frame, and the time from start to
// the first frame shown; asserts nothing. The room's logic frame is also timed at 400, 1,600
// and 6,400 parts, with the cost per part, to show it grows linearly.
//
// With `shots DIR` it also keeps the last frame of each view as DIR/<view>.png, to put the look
// of two builds side by side.
//
//   frame_bench [frames] [parts] [garage|faults|room|driving|all] [headless | shots DIR]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <filesystem>

#include "app/game_setup.h"
#include "app/session.h"
#include "car/car_part.h"
#include "core/game_manager.h"
#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "workshop/car_constructor_core.h"
#include "workshop/test_drive.h"
#include "workshop/workshop_dev_keys.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window_display.h"
#include "engine/platform/window_runtime.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A block of parts on the lift: boxes, wheels and rings with convex colliders, in a few
// colours, the way a car's parts fill the middle of the room.
void AddParts(engine::World& world, int count) {
  engine::SceneObject& car = world.CreateObject("BenchCar");
  car.transform().SetPosition({0, 0.9f, 0});
  const char* colours[] = {"#B32A25", "#2F6FD0", "#8C939B", "#1C1D1F", "#3CCB7F"};
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& part = world.CreateObject("Part" + std::to_string(i), &car);
    float x = static_cast<float>(i % 10) * 0.18f - 0.9f, y = static_cast<float>((i / 10) % 8) * 0.14f,
          z = static_cast<float>(i / 80) * 0.5f - 2.0f;
    part.transform().SetLocalPosition({x, y, z});
    part.transform().SetLocalEulerAngles({static_cast<float>(i * 7 % 360), static_cast<float>(i * 13 % 360), 0});
    engine::MeshShape s;
    s.kind = i % 3 == 0 ? engine::ShapeKind::Box : (i % 3 == 1 ? engine::ShapeKind::Cylinder : engine::ShapeKind::Torus);
    s.size = {0.14f, 0.1f, 0.14f};
    s.segments = 16;
    part.AddComponent<engine::MeshFilter>().SetShapes({s});
    auto& r = part.AddComponent<engine::MeshRenderer>();
    r.materials[0].SetMainColor(engine::Color::FromHex(colours[i % 5]));
    part.AddComponent<engine::MeshCollider>();
    part.SetLayer(10);
  }
}

// A screen's worth of widgets: a panel with a grid of cards.
void AddScreen(engine::World& world) {
  engine::SceneObject& c = world.CreateObject("BenchCanvas");
  c.AddComponent<engine::Canvas>();
  c.AddComponent<engine::RectTransform>();
  engine::SceneObject& grid = world.CreateObject("Grid", &c);
  auto& rt = grid.AddComponent<engine::RectTransform>();
  rt.sizeDelta = {1100, 600};
  auto& g = grid.AddComponent<engine::GridLayoutGroup>();
  g.cellSize = {200, 120};
  g.cellSpacing = {16, 16};
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject& card = world.CreateObject("Card" + std::to_string(i), &grid);
    card.AddComponent<engine::RectTransform>();
    auto& img = card.AddComponent<engine::Image>();
    img.color = engine::Color::FromHex("#2A3440");
    img.cornerRadius = 10;
    card.AddComponent<engine::Button>();
    engine::SceneObject& label = world.CreateObject("Label", &card);
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& t = label.AddComponent<engine::Text>();
    t.text = "Деталь " + std::to_string(i);
    t.alignment = engine::TextAnchor::MiddleCenter;
  }
}

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct Figures {
  double mean = 0, p50 = 0, p99 = 0;
};

Figures Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Figures f;
  for (double v : ms) f.mean += v;
  f.mean /= static_cast<double>(ms.size());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * q))]; };
  f.p50 = at(0.5);
  f.p99 = at(0.99);
  return f;
}

std::string Describe(const Figures& f, int frames) {
  char line[160];
  std::snprintf(line, sizeof line, "%d frames: p50 %.3f ms, p99 %.3f ms, mean %.3f ms; p99 %.2fx the %.1f ms budget", frames,
                f.p50, f.p99, f.mean, f.p99 / kFrameBudgetMs, kFrameBudgetMs);
  return line;
}

void BuildScene(engine::World& world, int parts) {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterUiTypes();
  engine::EventSystem::Install(world);
  engine::PhysicsWorld::Install(world);
  engine::AudioMixer::Install(world, false);
  wrenchly::LoadWorkshopRoom(world);
  engine::SceneObject& eye = world.CreateObject("BenchCamera");
  eye.SetTag("MainCamera");
  eye.transform().SetPositionAndRotation({0, 2.3f, -5.6f}, engine::Quaternion::Euler(14, 0, 0));
  eye.AddComponent<engine::Camera>().fieldOfView = 52;
  AddParts(world, parts);
  AddScreen(world);
}

// The game as the player has it: the workshop with the first car model on the lift, in the
// garage view or in the show-faults view with one of its wheels broken.
std::string BuildGameWithCar(engine::World& world, wrenchly::GameMode mode) {
  static const std::filesystem::path data = std::filesystem::temp_directory_path() / "wrenchly-frame-bench";
  std::filesystem::remove_all(data);
  engine::AppData::Resolve(data);
  engine::Preferences::ResetInstance();
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  engine::RegisterUiTypes();
  engine::EventSystem::Install(world);
  engine::PhysicsWorld::Install(world);
  engine::AudioMixer::Install(world, false);
  wrenchly::LoadWorkshopRoom(world);
  wrenchly::BuildGame(world);
  world.Step(1.0f / 60.0f);
  if (auto* keys = world.FindFirst<wrenchly::WorkshopDeveloperKeys>()) keys->BringNextCarModel();
  for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
  auto* gm = wrenchly::GameManager::Instance(world);
  auto* core = gm ? gm->ConstructorCore() : nullptr;
  if (gm && mode == wrenchly::GameMode::ShowDetails) {
    if (core && core->Car)
      for (wrenchly::CarPart* part : core->Car->GetComponentsInChildren<wrenchly::CarPart>(true))
        if (part->name() == "Wheel_FrontRight") part->SetIsBroken(true);
    // The body goes aside in unmount mode before the faults are shown.
    gm->SwitchGameMode(wrenchly::GameMode::Unmount);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    gm->SwitchGameMode(wrenchly::GameMode::ShowDetails);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  }
  return core && core->ParamsKeeper() ? core->ParamsKeeper()->CarName : std::string("no car");
}

// The same car out on the test track, the throttle held and the wheel swinging gently, so the
// wheels' rays, the driving model and the physics step all work each frame.
std::string BuildGameDriving(engine::World& world) {
  std::string car = BuildGameWithCar(world, wrenchly::GameMode::Garage);
  auto* drive = wrenchly::TestDrive::Of(world);
  if (!drive || !drive->Begin()) return car + ", no drive";
  for (int i = 0; i < 60 * 5; ++i) world.Step(1.0f / 60.0f);
  world.input().FeedAxis("Vertical", 0.6f);
  return car + " driving";
}

void Drive(engine::World& world, long frame) {
  world.input().FeedAxis("Horizontal", 0.3f * static_cast<float>(std::sin(static_cast<double>(frame) * 0.02)));
}

// A pointer sweeping over the scene, so the widget ray casts and the camera ray work each frame.
void Pointer(engine::World& world, long frame) {
  world.input().FeedPointerMove({static_cast<float>(frame * 7 % 1280), static_cast<float>(frame * 3 % 720)});
  if (auto* cam = engine::Camera::Main(world))
    engine::PhysicsWorld::Current(world)->RaycastFromCamera(*cam, world.input().MousePosition());
}

// The room's logic frame at a growing number of parts, each count still and with one part
// carried (moved by game code every frame, as a part dragged off the car). Linear in the number
// of parts means the same cost for each part added, whichever count it is added to.
void RoomScaling(int frames) {
  for (bool carried : {false, true}) {
    double previousMean = 0;
    int previousParts = 0;
    for (int parts : {400, 1600, 6400}) {
      engine::World world;
      BuildScene(world, parts);
      engine::SceneObject* held = world.Find("BenchCar/Part0");
      std::vector<double> ms;
      for (long i = 0; i < frames; ++i) {
        Pointer(world, i);
        if (carried && held) held->transform().SetLocalPosition({0.01f * static_cast<float>(i % 50), 1.5f, -2.0f});
        auto t0 = Clock::now();
        world.Step(1.0f / 60.0f);
        ms.push_back(Ms(Clock::now() - t0));
      }
      Figures f = Summarise(ms);
      char added[96] = "";
      if (previousParts > 0)
        std::snprintf(added, sizeof added, "; %.3f us for each part over %d", (f.mean - previousMean) * 1000.0 / (parts - previousParts),
                      previousParts);
      std::printf("headless, room scaling, %d parts%s: p50 %.3f ms, p99 %.3f ms, mean %.3f ms%s\n", parts,
                  carried ? ", one carried" : "", f.p50, f.p99, f.mean, added);
      previousMean = f.mean;
      previousParts = parts;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto start = Clock::now();
  int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const int parts = argc > 2 ? std::max(0, std::atoi(argv[2])) : 400;
  const std::string only = argc > 3 ? argv[3] : "all";
  auto wanted = [&](const char* scene) { return only == "all" || only == scene; };
  engine::Log::SetEchoLevel(engine::LogLevel::Error);

  auto headless = [&](const char* what, auto build) {
    engine::World world;
    std::string label = build(world);
    std::vector<double> ms;
    for (long i = 0; i < frames; ++i) {
      Pointer(world, i);
      Drive(world, i);
      auto t0 = Clock::now();
      world.Step(1.0f / 60.0f);
      ms.push_back(Ms(Clock::now() - t0));
    }
    Figures f = Summarise(ms);
    std::printf("headless, %s (%s): %zu objects, %s\n", what, label.c_str(), world.ObjectCount(),
                Describe(f, frames).c_str());
  };
  auto garage = [](engine::World& w) { return BuildGameWithCar(w, wrenchly::GameMode::Garage); };
  auto faults = [](engine::World& w) { return BuildGameWithCar(w, wrenchly::GameMode::ShowDetails); };
  auto driving = [](engine::World& w) { return BuildGameDriving(w); };
  auto manyParts = [parts](engine::World& w) {
    BuildScene(w, parts);
    return std::to_string(parts) + " parts";
  };
  if (wanted("garage")) headless("garage view, a car on the lift", garage);
  if (wanted("faults")) headless("show-faults view, a car on the lift", faults);
  if (wanted("room")) headless("room with a block of parts", manyParts);
  if (wanted("room")) RoomScaling(frames);
  if (wanted("driving")) {
    headless("test drive, one car on the track", driving);
    // One physics step a frame: the frame is the step and what surrounds it.
    engine::World world;
    std::string label = BuildGameDriving(world);
    std::vector<double> ms;
    for (long i = 0; i < frames; ++i) {
      Drive(world, i);
      auto t0 = Clock::now();
      world.Step(world.time().fixedDeltaTime);
      ms.push_back(Ms(Clock::now() - t0));
    }
    std::printf("headless, physics step with one car driving (%s): %s\n", label.c_str(), Describe(Summarise(ms), frames).c_str());
  }

  if (argc > 4 && std::string(argv[4]) == "headless") return 0;
  std::string why;
  if (!engine::VirtualDisplay::Ensure(why)) {
    std::printf("window: skipped (%s)\n", why.c_str());
    return 0;
  }
  const std::string shots = argc > 5 && std::string(argv[4]) == "shots" ? argv[5] : "";
  auto windowed = [&](const char* what, const char* view, auto build) {
    auto windowStart = Clock::now();
    engine::World world;
    engine::WindowOptions options;
    options.vsync = false;
    auto runtime = engine::WindowRuntime::Open(world, options, why);
    if (!runtime) {
      std::printf("window: skipped (%s)\n", why.c_str());
      return;
    }
    std::string label = build(world);
    runtime->RunFrame(1.0f / 60.0f);
    auto firstFrame = Clock::now();
    std::vector<double> ms;
    size_t triangles = 0;
    int draws = 0, shadowMaps = 0, cameras = 0;
    for (long i = 0; i < frames; ++i) {
      Pointer(world, i);
      Drive(world, i);
      auto t0 = Clock::now();
      runtime->RunFrame(1.0f / 60.0f);
      ms.push_back(Ms(Clock::now() - t0));
      triangles = runtime->window().renderer().stats().triangles;
      draws = runtime->window().renderer().stats().drawCalls;
      cameras = runtime->window().renderer().stats().cameras;
      shadowMaps += runtime->window().renderer().stats().shadowMaps;
    }
    Figures f = Summarise(ms);
    std::printf("window %dx%d (%s, LP_NUM_THREADS=%s), %s (%s): %d cameras, %d draws, %zu triangles, %d shadow maps, %s\n", runtime->window().width(),
                runtime->window().height(), runtime->window().glRenderer().c_str(),
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "unset", what, label.c_str(), cameras, draws,
                triangles, shadowMaps, Describe(f, frames).c_str());
    std::printf("first frame shown %.0f ms after the window was asked for (%.0f ms after start)\n",
                Ms(firstFrame - windowStart), Ms(firstFrame - start));
    if (!shots.empty() && !runtime->window().SavePng(shots + "/" + view + ".png", why)) std::printf("no picture: %s\n", why.c_str());
  };
  if (wanted("garage")) windowed("garage view, a car on the lift", "garage", garage);
  if (wanted("faults")) windowed("show-faults view, a car on the lift", "faults", faults);
  if (wanted("room")) windowed("room with a block of parts", "room", manyParts);
  if (wanted("driving")) windowed("test drive, one car on the track", "driving", driving);
  return 0;
}
