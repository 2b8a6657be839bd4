#include "engine/platform/app_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path& Current() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "wrenchly";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "wrenchly";
  return std::filesystem::current_path() / "wrenchly-data";
}

std::optional<size_t>& InjectedWriteFault() {
  static std::optional<size_t> bytesBeforeFailure;
  return bytesBeforeFailure;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Makes a rename in `folder` durable.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void FailNextAtomicWriteAfter(size_t bytes) { InjectedWriteFault() = bytes; }

std::filesystem::path AppData::Resolve(const std::optional<std::filesystem::path>& overrideDir) {
  std::filesystem::path dir = overrideDir ? *overrideDir : DefaultFolder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Errorf("Cannot create the data folder {}: {}", dir.string(), ec.message());
  Current() = dir;
  return dir;
}

void AppData::Set(std::filesystem::path dir) { Resolve(std::move(dir)); }

const std::filesystem::path& AppData::Folder() {
  if (Current().empty()) Resolve(std::nullopt);
  return Current();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
  std::optional<size_t> failAfter = std::exchange(InjectedWriteFault(), std::nullopt);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (failAfter) chunk = std::min(chunk, *failAfter - std::min(*failAfter, done));
    ssize_t n = chunk == 0 ? (errno = ENOSPC, -1) : ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      RemoveQuietly(tmp);
      return fail("cannot write " + tmp.string() + ": " + why);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    RemoveQuietly(tmp);
    return fail("cannot flush " + tmp.string() + ": " + std::strerror(errno));
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    RemoveQuietly(tmp);
    return fail("cannot replace " + path.string() + ": " + ec.message());
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
