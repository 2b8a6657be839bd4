// libFuzzer target over save files: any input is loaded or refused with a reason, never a throw
// or a crash; a save that loads is written again, and what we wrote must load back to records
// that write the very same bytes, so a game restored from a file can always be saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <span>
#include <vector>

#include "save/save_codec.h"

namespace {

[[noreturn]] void Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "save fuzz: %s: %s\n", what, detail);
  __builtin_trap();
}

std::vector<uint8_t> Encode(const wrenchly::SaveData& data, const char* which) {
  try {
    return wrenchly::EncodeSaveData(data);
  } catch (const std::exception& e) {
    Fail(which, e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const wrenchly::DecodedSave input = wrenchly::DecodeSaveData(std::span<const uint8_t>(data, size));
  if (!input.data) {
    if (input.reason.empty()) Fail("a refused file", "no reason given");
    return 0;
  }
  const std::vector<uint8_t> written = Encode(*input.data, "records that loaded cannot be saved");
  const wrenchly::DecodedSave again = wrenchly::DecodeSaveData(written);
  if (!again.data) Fail("our own save does not load", again.reason.c_str());
  if (!again.warnings.empty()) Fail("our own save loads with a warning", again.warnings.front().c_str());
  if (Encode(*again.data, "our own save, loaded, cannot be saved") != written)
    Fail("our own save does not load back to the same records", "the second save differs from the first");
  return 0;
}
