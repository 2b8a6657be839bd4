#include "app/session.h"

#include <chrono>

#include "app/game_setup.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"

namespace wrenchly {

Session::Session(const Options& options) : world_(std::make_unique<engine::World>()), frameTime_(options.frameTime) {
  engine::Application::Instance().isHeadless = options.headless;
  engine::AppData::Resolve(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt);
  engine::Preferences::ResetInstance();
  uint64_t seed = options.seed ? *options.seed
                               : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  world_->random().Seed(seed);
  engine::Log::Debugf("Data folder: {}; seed {}", engine::AppData::Folder().string(), seed);
  BuildGame(*world_);
}

Session::~Session() = default;

bool Session::QuitRequested() const { return engine::Application::Instance().QuitRequested(); }

void Session::Quit() { engine::Application::Instance().Quit(); }

}  // namespace wrenchly
