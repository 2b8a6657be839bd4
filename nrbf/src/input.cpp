/*
 * Reads a length-prefixed string, checking the length against the input before copying and the
 * bytes as UTF-8 before moving past them.
 */
#include "input.hpp"

#include "utf8.hpp"

namespace nrbf::detail {

std::string Input::text(const char* what) {
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift == 35) fail(std::string("length of ") + what + " is not a valid 7-bit encoded integer");
    const std::uint8_t byte = u8(what);
    // Low groups come first: bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      if (shift == 28 && byte > 0x07) fail(std::string("length of ") + what + " exceeds 2^31 - 1");
      break;
    }
  }
  need(length, what);
  std::string value(reinterpret_cast<const char*>(here()), length);
  if (!is_valid_utf8(value)) fail(std::string(what) + " is not valid UTF-8");
  pos_ += length;
  return value;
}

}  // namespace nrbf::detail
