/*
 * Finds the content folder and hands out files from inside it. ContentFolder searches on first use
 * and keeps the answer, unless SetContentFolder gave one before. Locate turns a relative path into
 * a checked full path, and LoadText builds on it to read text.
 */
#include "engine/platform/resources.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

#ifndef WRENCHLY_SOURCE_CONTENT_DIR
#define WRENCHLY_SOURCE_CONTENT_DIR ""
#endif
// The installed content's place seen from the installed binary's folder.
#ifndef WRENCHLY_CONTENT_FROM_BINARY
#define WRENCHLY_CONTENT_FROM_BINARY "../share/games/wrenchly/content"
#endif

namespace engine {
namespace {

// The largest content files (the workshop room) are a few hundred KiB.
constexpr size_t kMaxContentFileBytes = size_t{16} << 20;

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FindContentFolder() {
  // Taken as given, without checking that the folder exists.
  if (const char* env = std::getenv("WRENCHLY_CONTENT"); env && *env) return env;
  char exe[4096];
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (n > 0) {
    // readlink adds no terminator; the size passed above leaves one byte free for it.
    exe[n] = '\0';
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path();
    // The first existing folder wins. Normalising removes the "..": from /usr/bin the second
    // candidate becomes /usr/share/games/wrenchly/content.
    for (const auto& candidate : {folder / "content", folder / WRENCHLY_CONTENT_FROM_BINARY})
      if (std::filesystem::is_directory(candidate)) return candidate.lexically_normal();
  }
  return WRENCHLY_SOURCE_CONTENT_DIR;
}

}  // namespace

const std::filesystem::path& Resources::ContentFolder() {
  if (Folder().empty()) Folder() = FindContentFolder();
  return Folder();
}

void Resources::SetContentFolder(std::filesystem::path dir) { Folder() = std::move(dir); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view relativePath) {
  std::filesystem::path rel(relativePath);
  // Joining with an absolute path would discard the content folder altogether.
  if (rel.is_absolute()) return std::nullopt;
  // Compared part by part, so a name such as "a..b" is allowed, while "a/../b" is refused even
  // though it would stay inside.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  auto full = ContentFolder() / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  // Pictures and sounds are read by their libraries, which take any size: the cap is kept here.
  if (auto size = std::filesystem::file_size(full, ec); !ec && size > kMaxContentFileBytes) {
    Log::Errorf("The content file {} is {} bytes, more than the {} a content file can be; it is not read", full.string(),
                size, SizeText(kMaxContentFileBytes));
    return std::nullopt;
  }
  return full;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto path = Locate(name);
  // The exact name is tried first and wins when both files exist.
  if (!path) path = Locate(std::string(name) + ".txt");
  if (!path) return std::nullopt;
  std::string why;
  // The cap applies again while reading, as the file may have grown since Locate measured it.
  auto text = ReadWholeFile(*path, kMaxContentFileBytes, &why);
  if (!text) Log::Errorf("The content file {} cannot be read: {}", path->string(), why);
  return text;
}

}  // namespace engine
