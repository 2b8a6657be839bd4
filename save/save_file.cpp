#include "save/save_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/app_data.h"

namespace wrenchly {
namespace {

namespace fs = std::filesystem;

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
  fs::path backup = file_;
  backup += ".bak";
  return backup;
}

bool SaveFileStore::Write(std::span<const uint8_t> bytes, std::string* error) const {
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    // The file being replaced becomes the backup: a second name for it first, so that at every
    // moment the folder holds a complete save.
    fs::path linkName = Backup();
    linkName += ".tmp";
    fs::remove(linkName, ec);
    std::string why;
    bool kept = false;
    fs::create_hard_link(file_, linkName, ec);
    if (!ec) {
      fs::rename(linkName, Backup(), ec);
      kept = !ec;
      why = ec.message();
    } else if (auto old = Read(file_, &why)) {  // no hard links on this file system: a copy
      kept = engine::WriteFileAtomically(Backup(), AsText(*old), &why);
    }
    if (!kept) engine::Log::Warningf("The backup of the save file cannot be kept: {}", why);
  }
  return engine::WriteFileAtomically(file_, AsText(bytes), error);
}

std::optional<std::vector<uint8_t>> SaveFileStore::Read(const fs::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail("it is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot open it: ") + std::strerror(errno));
  try {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot read it");
    return bytes;
  } catch (const std::exception& e) {  // a read error the stream reports by throwing
    return fail(std::string("cannot read it: ") + e.what());
  }
}

DecodedSave ReadSave(const fs::path& path) {
  DecodedSave result;
  auto bytes = SaveFileStore::Read(path, &result.reason);
  return bytes ? DecodeSaveData(*bytes) : result;
}

std::optional<fs::path> SaveFileStore::SetAside(const fs::path& path, SetAsideReason reason) {
  const char* why = reason == SetAsideReason::Unreadable ? ".unreadable-"
                    : reason == SetAsideReason::UnknownCar ? ".unknown-car-"
                                                           : ".before-new-game-";
  const std::string base = path.string() + why + LocalStamp();
  fs::path target = base;
  std::error_code ec;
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
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) engine::Log::Errorf("The save file {} cannot be deleted: {}", path.string(), ec.message());
  }
}

}  // namespace wrenchly
