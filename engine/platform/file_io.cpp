#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A copy kept as a backup where hard links are not possible is read whole; no file of ours
// comes near this.
constexpr size_t kMaxCopiedBytes = size_t{1} << 30;
// Symbolic links followed to the file a write goes to, as the system itself allows.
constexpr int kMaxLinkHops = 40;

std::optional<WriteStep>& InjectedStep() {
  static std::optional<WriteStep> step;
  return step;
}

std::optional<size_t>& InjectedShortWrite() {
  static std::optional<size_t> bytesBeforeFailure;
  return bytesBeforeFailure;
}

// True, with errno set as a failing disk sets it, when a test asked `step` to fail.
bool InjectedFailure(WriteStep step) {
  if (InjectedStep() != step) return false;
  InjectedStep().reset();
  errno = EIO;
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string Errno() { return std::strerror(errno); }

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

void RemoveQuietly(const fs::path& path) { ::unlink(path.c_str()); }

fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

// The file a write to `path` must replace: `path` itself, or the end of its chain of links.
std::optional<fs::path> LinkTarget(const fs::path& path, std::string& error) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) {
      error = "cannot follow the link " + current.string() + ": " + ec.message();
      return std::nullopt;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  error = "too many links to follow from " + path.string();
  return std::nullopt;
}

bool SyncFolder(const fs::path& folder) {
  if (InjectedFailure(WriteStep::SyncFolder)) return false;
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  if (InjectedFailure(WriteStep::Write)) return false;
  std::optional<size_t> failAfter = std::exchange(InjectedShortWrite(), std::nullopt);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (failAfter) chunk = std::min(chunk, *failAfter - std::min(*failAfter, done));
    ssize_t n = chunk == 0 ? (errno = ENOSPC, -1) : ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Gives `file` the second name `backup`: a hard link, made under a temporary name and renamed,
// so the old backup is replaced only by a whole one. Where the file system has no hard links
// (or `backup` is on another one), a copy.
bool KeepBackup(const fs::path& file, const fs::path& backup, std::string& error) {
  const fs::path linkName = WithSuffix(backup, ".tmp");
  RemoveQuietly(linkName);
  if (InjectedFailure(WriteStep::LinkBackup) || ::link(file.c_str(), linkName.c_str()) != 0) {
    const bool noLinksHere = errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP || errno == EOPNOTSUPP;
    if (!noLinksHere) {
      error = "cannot keep the backup " + backup.string() + ": " + Errno();
      return false;
    }
    std::string why;
    auto old = ReadWholeFile(file, kMaxCopiedBytes, &why);
    if (!old || !WriteFileAtomically(backup, *old, &why)) {
      error = "cannot keep the backup " + backup.string() + ": " + why;
      return false;
    }
    return true;
  }
  if (::rename(linkName.c_str(), backup.c_str()) != 0) {
    error = "cannot keep the backup " + backup.string() + ": " + Errno();
    RemoveQuietly(linkName);
    return false;
  }
  return true;
}

}  // namespace

std::string SizeText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileRead ReadFileCapped(const fs::path& path, size_t maxBytes) {
  FileRead result;
  // Non-blocking, so a pipe without a writer does not hold the game; a regular file ignores it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    result.missing = errno == ENOENT;
    result.error = "cannot open it: " + Errno();
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = "cannot read it: " + Errno();
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = std::string("it is ") + KindOf(info.st_mode) + ", not a file";
    return result;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    result.error = "it is " + std::to_string(info.st_size) + " bytes, more than the " + SizeText(maxBytes) +
                   " such a file can be";
    return result;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  std::array<char, 1 << 16> buffer;
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = "cannot read it: " + Errno();
      return result;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while we read it
      result.error = "it is more than the " + SizeText(maxBytes) + " such a file can be";
      return result;
    }
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  result.bytes = std::move(bytes);
  return result;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, size_t maxBytes, std::string* error) {
  FileRead read = ReadFileCapped(path, maxBytes);
  if (!read.bytes && error) *error = read.error;
  return std::move(read.bytes);
}

std::string_view WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::CreateTemporary: return "create the temporary file";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::LinkBackup: return "link the backup";
    case WriteStep::Rename: return "rename";
    case WriteStep::SyncFolder: return "sync the folder";
  }
  return "?";
}

void FailNextWriteStep(WriteStep step) { InjectedStep() = step; }
void FailNextAtomicWriteAfter(size_t bytes) { InjectedShortWrite() = bytes; }

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error, const AtomicWriteOptions& options) {
  std::string why;
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return false;
  };
  const std::optional<fs::path> target = LinkTarget(path, why);
  if (!target) return fail(why);
  // The temporary file sits beside the file it replaces: a rename stays in one folder, and so
  // on one file system. One left by a save that was killed is removed first, and a name that is
  // a link now is never followed.
  const fs::path tmp = WithSuffix(*target, ".tmp");
  RemoveQuietly(tmp);
  FileDescriptor fd(InjectedFailure(WriteStep::CreateTemporary)
                        ? -1
                        : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fail("cannot create " + tmp.string() + ": " + Errno());
  if (!WriteAll(fd.get(), bytes)) {
    why = Errno();
    RemoveQuietly(tmp);
    return fail("cannot write " + tmp.string() + ": " + why);
  }
  if (InjectedFailure(WriteStep::Flush) || ::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
    why = Errno();
    RemoveQuietly(tmp);
    return fail("cannot flush " + tmp.string() + ": " + why);
  }
  // Only now, with the new file whole on disk, does the old one become the backup: a write that
  // failed before leaves the backup as it was.
  struct stat old {};
  if (!options.backup.empty() && ::stat(target->c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      !KeepBackup(*target, options.backup, why)) {
    RemoveQuietly(tmp);
    return fail(why);
  }
  if (InjectedFailure(WriteStep::Rename) || ::rename(tmp.c_str(), target->c_str()) != 0) {
    why = Errno();
    RemoveQuietly(tmp);
    return fail("cannot replace " + target->string() + ": " + why);
  }
  if (!SyncFolder(target->parent_path()))
    return fail("cannot sync the folder of " + target->string() + " (the new file may not survive a power cut): " + Errno());
  if (!options.backup.empty() && options.backup.parent_path() != target->parent_path()) SyncFolder(options.backup.parent_path());
  return true;
}

}  // namespace engine
