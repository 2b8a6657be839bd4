#pragma once
// Where the game keeps the player's files: the save file and the preferences. The folder
// follows the desktop convention ($XDG_DATA_HOME/wrenchly, else ~/.local/share/wrenchly);
// tests and tools point it elsewhere with --data-dir.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AppData {
 public:
  // `overrideDir` wins when set; the folder is created if missing.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideDir);
  static void Set(std::filesystem::path dir);
  // The folder in use (Set or Resolve first; falls back to the default).
  static const std::filesystem::path& Folder();
  // Why `dir` cannot hold the player's files, or empty when it can. A missing folder is created.
  static std::string Unusable(const std::filesystem::path& dir);
};

}  // namespace engine
