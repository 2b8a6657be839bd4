#pragma once
// The save tests read the files the game wrote the way the game reads them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "save/save_file.h"

namespace wrenchly::testing {

// The file's bytes; none when it is missing or cannot be read.
inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  return SaveFileStore::Read(path).value_or(std::vector<uint8_t>{});
}

}  // namespace wrenchly::testing
