/*
 * Reads, writes, moves aside and deletes the save file, with the backup path derived from the
 * file's own. Loading runs from ReadSave through the capped Read to DecodeSaveData. Failures come
 * back as return values or are logged.
 */
#include "save/save_file.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace wrenchly {
namespace {

namespace fs = std::filesystem;

// A full game saves to a few hundred KiB; a file far larger than that is not a save of ours, and
// reading it whole could take all the memory there is.
constexpr size_t kMaxSaveFileBytes = size_t{64} << 20;

// A view of the same bytes, not a copy: it must not outlive them. Zero bytes inside are kept, as
// the length is passed along.
std::string_view AsText(std::span<const uint8_t> bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

SaveFileStore::SaveFileStore(fs::path file) : file_(std::move(file)) {}

fs::path SaveFileStore::Backup() const {
  // Appends to the whole name instead of replacing the extension: Wrenchly.dat becomes
  // Wrenchly.dat.bak.
  fs::path backup = file_;
  backup += ".bak";
  return backup;
}

bool SaveFileStore::Write(std::span<const uint8_t> bytes, std::string* error) const {
  return engine::WriteFileAtomically(file_, AsText(bytes), error, {.backup = Backup()});
}

std::optional<std::vector<uint8_t>> SaveFileStore::Read(const fs::path& path, std::string* error) {
  engine::FileRead read = engine::ReadFileCapped(path, kMaxSaveFileBytes);
  if (!read.bytes) {
    if (error) *error = read.error;
    return std::nullopt;
  }
  return std::vector<uint8_t>(read.bytes->begin(), read.bytes->end());
}

DecodedSave ReadSave(const fs::path& path) {
  DecodedSave result;
  auto bytes = SaveFileStore::Read(path, &result.reason);
  // When reading fails, result already holds the reason and its data is empty.
  return bytes ? DecodeSaveData(*bytes) : result;
}

std::optional<fs::path> SaveFileStore::SetAside(const fs::path& path, SetAsideReason reason) {
  const char* why = reason == SetAsideReason::Unreadable ? ".unreadable-"
                    : reason == SetAsideReason::UnknownCar ? ".unknown-car-"
                                                           : ".before-new-game-";
  const std::string base = path.string() + why + LocalStamp();
  fs::path target = base;
  std::error_code ec;
  // The stamp is only exact to the second, so a second file moved within it gets "-2", the next
  // "-3".
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    engine::Log::Errorf("The save file {} cannot be moved aside: {}", path.string(), ec.message());
    return std::nullopt;
  }
  return target;
}

void SaveFileStore::Delete() const {
  for (const fs::path& path : {file_, Backup()}) {
    // Fresh for each path, so a failure on the file does not stop the backup's deletion. A path
    // that does not exist is no error.
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) engine::Log::Errorf("The save file {} cannot be deleted: {}", path.string(), ec.message());
  }
}

}  // namespace wrenchly
