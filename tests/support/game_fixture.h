#pragma once
// Test fixtures. WorldTest gives a bare headless world; GameTest builds the whole game the way
// `wrenchly --headless` does, in a fresh data folder. Both step frames with a fixed frame time
// and capture every log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/session.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace wrenchly::testing {

inline constexpr float kFrameTime = 1.0f / 60.0f;

// A fresh, empty folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Steps `world` until `seconds` of scaled time have passed (at least one frame).
void StepSeconds(engine::World& world, float seconds, float frameTime = kFrameTime);

class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  void Step(int frames = 1);
  void StepSeconds(float seconds) { testing::StepSeconds(world, seconds); }
  engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return world.CreateObject(name, parent);
  }

  engine::LogCapture log;
  engine::World world;
};

class GameTest : public ::testing::Test {
 protected:
  // Builds the game; call again to start a second run on the same data folder (a restart).
  // `slot` as --slot gives it; without one the run starts as the player's does.
  void StartGame(uint64_t seed = 1, std::optional<int> slot = std::nullopt);
  void SetUp() override { StartGame(); }
  void TearDown() override;

  engine::World& world() { return session_->world(); }
  Session& session() { return *session_; }
  void Step(int frames = 1);
  void StepSeconds(float seconds) { testing::StepSeconds(world(), seconds); }
  // Press and release the pointer on the centre of a widget, through the input layer.
  void Click(const std::string& target);
  // Runs script commands against the game; fails the test when one fails.
  void Script(const std::string& lines);
  const std::filesystem::path& dataDir() const { return data_.path(); }

  engine::LogCapture log;
  // A new game shows the tutorial's slides only where a test asks for them; its fixed course
  // runs either way.
  bool tutorialSlides = false;
  // Laid over the outreach's settings files at every start (see OutreachSettingsOverride).
  engine::Json adSettings = {{"ads", {{"provider", "none"}}}};

 private:
  TempFolder data_;
  std::unique_ptr<Session> session_;
};

}  // namespace wrenchly::testing
