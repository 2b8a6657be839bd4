#pragma once
// Turning the save records into the file's bytes and back. Pure: no files, no scene, no log, so
// tools and the fuzzer use exactly what the game uses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "save/save_file_format.h"

namespace wrenchly {

// Bytes of the file for `data`. Throws nrbf::BindError or nrbf::WriteError (a record the format
// cannot carry), which the save reports.
std::vector<uint8_t> EncodeSaveData(const SaveData& data);

struct DecodedSave {
  std::optional<SaveData> data;  // empty: refused
  std::string reason;            // why it was refused, e.g. "byte 17, ClassWithId: class id 7 is not defined"
  std::vector<std::string> warnings;
};
// Reads any MS-NRBF stream whose root is a SaveData. Never throws.
DecodedSave DecodeSaveData(std::span<const uint8_t> bytes);

// The car model names a save refers to (orders, parking places, auction lots), each once, in
// first-seen order.
std::vector<std::string> CarNamesIn(const SaveData& data);

}  // namespace wrenchly
