#pragma once
// Reading and writing whole files that the player or the content gives us, safely:
// - a read never blocks and never runs without bound: only a regular file is read (a pipe, a
//   device or a folder in its place is refused, opened without waiting for a writer), and no
//   more than the cap its caller names;
// - a write never leaves the file half written: the bytes go to a temporary file in the file's
//   own folder, are flushed and renamed over it, and the folder is synced. A file that is a
//   symbolic link is written through to its target (in the target's folder), so the link keeps
//   working.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
  std::optional<std::string> bytes;  // empty when the file cannot be read
  std::string error;                 // why not: "cannot open it: No such file or directory", ...
  bool missing = false;              // there is no such file at all
};

// The whole of `path` when it is a regular file of at most `maxBytes`.
FileRead ReadFileCapped(const std::filesystem::path& path, size_t maxBytes);
// The same, for callers that only need the bytes and the reason.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string* error = nullptr);

// "64 MiB", "512 KiB", "300 bytes": a cap as log lines name it.
std::string SizeText(size_t bytes);

struct AtomicWriteOptions {
  // When set and the file exists, the file being replaced is kept under this name (a hard link,
  // or a copy where links are not possible) before the new one takes its place.
  std::filesystem::path backup;
};

// Writes `bytes` to `path` as above. False (and `error` set) on failure: the file is then as it
// was, and so is the backup unless the failure came after the backup was kept (it then holds
// the file as it still is). A temporary file left by a save that was killed is replaced.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                         const AtomicWriteOptions& options = {});

// The steps of an atomic write, in order.
enum class WriteStep { CreateTemporary, Write, Flush, LinkBackup, Rename, SyncFolder };
std::string_view WriteStepName(WriteStep step);

// For tests of a failing disk: the next time `step` runs, it fails as an I/O error would.
void FailNextWriteStep(WriteStep step);
// For tests of a full disk: the next atomic write stops after `bytes` bytes.
void FailNextAtomicWriteAfter(size_t bytes);

}  // namespace engine
