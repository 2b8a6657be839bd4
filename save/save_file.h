#pragma once
// The save file on disk, kept safe. A save never leaves the file half written (the bytes are
// built in memory, written to a temporary file beside it, flushed and renamed over it) and the
// file it replaces stays as the backup. A save file that is a link is written through to its
// target. Only a regular file of a sane size is read, never a pipe or a device in its place. A
// file that cannot be loaded is moved aside under a name that says why, so the player's data is
// never overwritten by the new game that follows.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "save/save_codec.h"

namespace wrenchly {

// The file at `path` read and decoded; when it cannot be read, `reason` says why.
DecodedSave ReadSave(const std::filesystem::path& path);

// Why a file was moved aside; the suffix of its new name says it. A new game started from the
// settings keeps the game it replaces this way.
enum class SetAsideReason { Unreadable, UnknownCar, NewGame };

class SaveFileStore {
 public:
  explicit SaveFileStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path Backup() const;  // "<file>.bak": the file as it was before the last save

  // Writes `bytes` as the new file; the old file becomes the backup. False (and `error` set) when
  // the write failed: the file is then as it was before.
  bool Write(std::span<const uint8_t> bytes, std::string* error = nullptr) const;
  // The bytes of `path`; empty when it cannot be read (`error` says why: also a pipe, a device
  // or a folder in its place, or a file larger than any save).
  static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path, std::string* error = nullptr);
  // Renames `path` to "<path>.<unreadable|unknown-car|before-new-game>-<local date and time>" (a counter added
  // if that exists) and returns the new name; empty when it could not be moved.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, SetAsideReason reason);
  // Deletes the file and its backup.
  void Delete() const;

 private:
  std::filesystem::path file_;
};

}  // namespace wrenchly
