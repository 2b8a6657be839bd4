// The growing byte buffer the writer fills, little-endian like the format.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace nrbf::detail {

class Output {
 public:
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  void u8(std::uint8_t value) { bytes_.push_back(value); }

  template <class T>
  void fixed(T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native != std::endian::little) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
  }

  void i32(std::int32_t value) { fixed(value); }

  // LengthPrefixedString: 7-bit encoded byte count, then the UTF-8 bytes.
  void text(std::string_view value) {
    auto length = static_cast<std::uint32_t>(value.size());
    while (length >= 0x80) {
      u8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    u8(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf::detail
