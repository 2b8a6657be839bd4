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
};

// Writes `bytes` to `path` so that a crash or a full disk never leaves it half written: a
// temporary file in the same folder, flushed, then renamed over the old file. False on failure
// (the old file, if any, is left as it was).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
// For tests of what a failing disk does: the next WriteFileAtomically stops after `bytes` bytes
// as a full disk would stop it.
void FailNextAtomicWriteAfter(size_t bytes);
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
