/*
 * Builds and tears down what the fixtures run on: a temporary data folder, a headless session, and
 * helpers that advance either by fixed frames. A start sets the advertisement override, ends the
 * previous session, resets the application singleton and only then creates the new session.
 * Scripts and clicks go to that session.
 */
#include "tests/support/game_fixture.h"

#include <random>
#include <sstream>

#include "app/script.h"
#include "engine/core/application.h"
#include "outreach/outreach_scene.h"

namespace wrenchly::testing {

TempFolder::TempFolder() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  do {
    path_ = base / ("wrenchly-test-" + std::to_string(rd()) + std::to_string(rd()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal without throwing, which from a destructor
  // would end the test program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void StepSeconds(engine::World& world, float seconds, float frameTime) {
  // The small slack keeps rounding in the summed frame times from costing an extra frame.
  double until = world.time().time + seconds - 1e-9;
  // A stopped time scale would otherwise loop forever; one second at 60 frames a second allows
  // about 100240 frames.
  int guard = static_cast<int>(seconds / frameTime) * 4 + 100000;
  do {
    world.Step(frameTime);
  } while (world.time().time < until && --guard > 0);
  ASSERT_GT(guard, 0) << "scaled time stopped (time scale " << world.time().timeScale << ")";
}

WorldTest::WorldTest() { engine::Log::SetEchoLevel(engine::LogLevel::Warning); }

void WorldTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrameTime);
}

void GameTest::StartGame(uint64_t seed, std::optional<int> slot) {
  engine::Log::SetEchoLevel(engine::LogLevel::Warning);
  // A game without advertisements unless the test asks for them: an interstitial after a
  // repair would cover the screens the other tests play through.
  OutreachSettingsOverride() = adSettings;
  if (session_) session_->Quit();
  // The folder in data_ outlives the session, so a restart finds what the last run saved.
  session_.reset();
  engine::Application::Instance().Reset();
  Options o;
  o.headless = true;
  o.seed = seed;
  o.slot = slot;
  o.dataDir = data_.path().string();
  o.frameTime = kFrameTime;
  o.tutorialSlides = tutorialSlides;
  session_ = std::make_unique<Session>(o);
}

void GameTest::TearDown() {
  if (session_) session_->Quit();
  session_.reset();
  engine::Application::Instance().Reset();
}

void GameTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) session_->StepFrame();
}

void GameTest::Click(const std::string& target) { Script("click " + target); }

void GameTest::Script(const std::string& lines) {
  std::ostringstream out, err;
  std::istringstream in(lines);
  ScriptRunner runner(*session_, out);
  int code = runner.RunStream(in, "test script", err);
  // A fatal assertion only returns from this helper; the calling test runs on unless it checks
  // HasFatalFailure.
  ASSERT_EQ(code, 0) << err.str();
}

}  // namespace wrenchly::testing
