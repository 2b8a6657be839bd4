#include "app/session.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

#include "app/game_setup.h"
#include "core/game_settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/screen_locator.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_data.h"
#include "engine/platform/first_frame_signal.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/platform/window_runtime.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_types.h"
#include "engine/scene/tree_loader.h"
#include "engine/ui/ui.h"
#include "save/garage_picker.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly {
namespace {

// A point where the main camera sees `o`: the centre of its mesh, or, when another collider is
// in front of that, a point nearer one of the mesh's corners where the ray meets `o` first.
// Points whose neighbours hit `o` too are preferred, so a press still lands on it while the
// camera is still turning towards it. None when every such ray meets something else first: a
// press there would touch another part.
std::optional<engine::Vector2> TouchPoint(engine::World& w, engine::SceneObject& o) {
  engine::Camera* cam = engine::Camera::Main(w);
  if (!cam) return std::nullopt;
  const int width = w.input().ScreenWidth(), height = w.input().ScreenHeight();
  std::vector<engine::Vector3> points{o.transform().position()};
  auto* filter = o.GetComponent<engine::MeshFilter>();
  if (filter && !filter->GetMesh().positions.empty()) {
    const auto& mesh = filter->GetMesh().positions;
    engine::Matrix4x4 m = o.transform().localToWorldMatrix();
    engine::Bounds b{m.MultiplyPoint(mesh[0]), {}};
    for (engine::Vector3 p : mesh) b.Encapsulate(m.MultiplyPoint(p));
    points = {b.center};
    size_t stride = std::max<size_t>(1, mesh.size() / 48);
    for (size_t i = 0; i < mesh.size(); i += stride)
      points.push_back(engine::Vector3::Lerp(m.MultiplyPoint(mesh[i]), b.center, 0.2f));
  }
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current(w);
  auto onScreen = [&](engine::Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; };
  auto hitsObject = [&](engine::Vector2 p) {
    if (!onScreen(p)) return false;
    auto hit = physics->RaycastFromCamera(*cam, p);
    return hit && hit->object == &o;
  };
  std::optional<engine::Vector2> first, best;
  int bestScore = 0;
  for (engine::Vector3 p : points) {
    auto screen = cam->WorldToScreenPoint(p, width, height);
    if (!screen || !onScreen(*screen)) continue;
    if (!first) first = screen;
    if (!physics) break;
    if (!hitsObject(*screen)) continue;
    int score = 0;
    for (float dx : {-8.0f, 0.0f, 8.0f})
      for (float dy : {-8.0f, 0.0f, 8.0f}) score += hitsObject({screen->x + dx, screen->y + dy}) ? 1 : 0;
    if (score > bestScore) bestScore = score, best = screen;
    if (score == 9) break;
  }
  return physics ? best : first;
}

}  // namespace

Session::Session(const Options& options)
    : options_(options), world_(std::make_unique<engine::World>()), frameTime_(options.frameTime) {
  engine::Application::Instance().isHeadless = options.headless;
  engine::AppData::Resolve(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
  engine::Preferences::ResetInstance();
  uint64_t seed = options_.seed ? *options_.seed
                               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  world_->random().Seed(seed);
  // A fixed frame time is what the caller asked for: never cut it down as a hitch would be.
  world_->time().maximumDeltaTime = std::max(world_->time().maximumDeltaTime, frameTime_);
  engine::Log::Debugf("Data folder: {}; seed {}", engine::AppData::Folder().string(), seed);
  engine::Log::Debugf("Content folder: {}", engine::Resources::ContentFolder().string());
  if (options_.headless) {
    BuildFirstRun();
    return;
  }
  // Opening the window (the display, OpenGL, the fonts) and building the game each take about
  // as long, and share nothing: the game is built on a second thread while this one, which
  // keeps the window for good, opens it. Display settings read while building wait for it.
  SettingsService::applyDisplay = [this](bool fullscreen, bool vsync) {
    if (!window_) {
      pendingDisplay_ = {fullscreen, vsync};
      return;
    }
    if (window_->window().fullscreen() != fullscreen) window_->window().SetFullscreen(fullscreen);
    window_->window().SetVsync(vsync);
  };
  std::string why;
  try {
    auto building = std::async(std::launch::async, [this] { BuildFirstRun(); });
    std::unique_ptr<engine::Window> opened = engine::Window::Open(engine::WindowOptions{}, why);
    building.get();  // a failure to build is the one reported
    if (!opened) throw std::runtime_error("cannot open the game's window: " + why + "; run with --headless to play without one");
    window_ = engine::WindowRuntime::Around(*world_, std::move(opened));
  } catch (...) {
    // No destructor runs for a session that never was: nothing may keep pointing at it.
    TearDown();
    throw;
  }
  const std::string icon = (engine::Resources::ContentFolder() / "icons" / "wrenchly.png").string();
  if (!window_->window().SetIcon(icon, why)) engine::Log::Warningf("The window keeps the desktop's icon: {}: {}", icon, why);
  if (pendingDisplay_) SettingsService::applyDisplay(pendingDisplay_->first, pendingDisplay_->second);
  pendingDisplay_.reset();
}

void Session::BuildFirstRun() {
  InstallServices(options_.headless);
  for (const engine::SceneObject* root : world_->Roots()) serviceRoots_.push_back(root->name());
  (void)TakeRunRequest();  // one a previous run in this process left behind
  // A player with one garage (or none yet) goes straight into it; with more the picker asks.
  const int slot = options_.slot ? *options_.slot : SlotFilesPresent() > 1 ? 0 : kFirstSlot;
  StartRun({slot, false});
}

Session::~Session() { TearDown(); }

void Session::TearDown() {
  engine::ScreenLocator::widgetCentre = nullptr;
  engine::ScreenLocator::worldToScreen = nullptr;
  engine::ScreenLocator::objectScreenPoint = nullptr;
  if (!options_.headless) SettingsService::applyDisplay = nullptr;
  // The window unhooks its drawing from the world's frame before the world goes.
  window_.reset();
  world_.reset();
}

void Session::InstallServices(bool headless) {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  engine::RegisterUiTypes();
  engine::World& w = *world_;
  engine::EventSystem::Install(w);
  engine::PhysicsWorld::Install(w);
  engine::AudioMixer::Install(w, !headless);
  engine::ScreenLocator::widgetCentre = [&w](engine::SceneObject& o) -> std::optional<engine::Vector2> {
    engine::EventSystem* ui = engine::EventSystem::Current(w);
    return ui ? ui->WidgetCentre(o) : std::nullopt;
  };
  engine::ScreenLocator::worldToScreen = [&w](engine::Vector3 p) -> std::optional<engine::Vector2> {
    engine::Camera* cam = engine::Camera::Main(w);
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(p, w.input().ScreenWidth(), w.input().ScreenHeight());
  };
  engine::ScreenLocator::objectScreenPoint = [&w](engine::SceneObject& o) { return TouchPoint(w, o); };
}

void Session::StartRun(SlotRun run) {
  for (engine::SceneObject* root : world_->Roots())
    if (std::find(serviceRoots_.begin(), serviceRoots_.end(), root->name()) == serviceRoots_.end())
      world_->DestroyImmediate(*root);
  // A popup of the run that ends may have stopped the time.
  world_->time().timeScale = 1;
  SetCurrentRun(run);
  if (run.slot != 0) engine::Log::Debugf("Garage {}: {}", run.slot, SlotFilePath(run.slot).string());
  LoadWorkshopRoom(*world_);
  if (run.slot == 0)
    BuildGaragePicker(*world_, false);
  else
    BuildGame(*world_);
  if (!options_.tutorialSlides)
    if (auto* tutor = TutorialManager1::Instance(*world_)) tutor->SetScriptShown(false);
}

void Session::StepFrame(float seconds) {
  if (window_) {
    window_->RunFrame(seconds);
    FollowWindowFullscreen();
  } else {
    world_->Step(seconds);
  }
  engine::FirstFrameSignal::Send();
  // Between frames, where nothing of the old run is still running: another garage picked, or a
  // new game asked for in the settings (its old save already set aside).
  if (auto run = TakeRunRequest()) StartRun(*run);
  else if (engine::Application::Instance().TakeRestartRequest()) Restart();
}

void Session::Restart() {
  engine::Log::Debug("The run starts afresh");
  StartRun({CurrentSlot(), false});
}

void Session::FollowWindowFullscreen() {
  // F11 switches the window itself; the setting follows, so the settings show it and the next
  // start keeps it.
  SettingsService* settings = SettingsService::Of(*world_);
  const bool fullscreen = window_->window().fullscreen();
  if (!settings || settings->Values().fullscreen == fullscreen) return;
  GameSettings next = settings->Values();
  next.fullscreen = fullscreen;
  settings->Change(next);
}

bool Session::QuitRequested() const { return engine::Application::Instance().QuitRequested(); }

void Session::Quit() { engine::Application::Instance().Quit(); }

void LoadWorkshopRoom(engine::World& world) {
  const char* file = "workshop_room/workshop_room.json";
  auto text = engine::Resources::LoadText(file);
  if (!text) {
    engine::Log::Warningf("The workshop room ({}) is missing from the content; the car stands in an empty scene", file);
    return;
  }
  engine::Json description = engine::Json::parse(*text, nullptr, false);
  if (description.is_discarded()) {
    engine::Log::Errorf("The workshop room ({}) is not valid JSON; the car stands in an empty scene", file);
    return;
  }
  engine::LoadTree(world, description, nullptr, file);
}

}  // namespace wrenchly
