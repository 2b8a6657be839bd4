/*
 * Picks the one folder for the player's files and keeps it for the whole process. Resolve takes
 * the override or the default, tests it with Unusable and stores it in a function-local static,
 * which Folder returns after resolving the default if nothing is stored yet. A folder that fails
 * the test is logged but still stored, so callers get a path either way.
 */
#include "engine/platform/app_data.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path& Current() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored: XDG_DATA_HOME=data falls through to HOME.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "wrenchly";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "wrenchly";
  return std::filesystem::current_path() / "wrenchly-data";
}

}  // namespace

std::string AppData::Unusable(const std::filesystem::path& dir) {
  if (dir.empty()) return "no folder was named";
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return "it is not a folder";
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create it: " + ec.message();
  // Making a file in a folder takes both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::string("cannot write to it: ") + std::strerror(errno);
  return {};
}

std::filesystem::path AppData::Resolve(const std::optional<std::filesystem::path>& overrideDir) {
  std::filesystem::path dir = overrideDir ? *overrideDir : DefaultFolder();
  if (std::string why = Unusable(dir); !why.empty()) Log::Errorf("The data folder {} cannot be used: {}", dir.string(), why);
  Current() = dir;
  return dir;
}

void AppData::Set(std::filesystem::path dir) { Resolve(std::move(dir)); }

const std::filesystem::path& AppData::Folder() {
  if (Current().empty()) Resolve(std::nullopt);
  return Current();
}

}  // namespace engine
