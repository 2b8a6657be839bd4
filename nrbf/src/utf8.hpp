// UTF-8 as the platform writes it: strict decoding (no overlong forms, no surrogates, nothing
// past U+10FFFF), and encoding of UTF-16 text the way its encoder does (pairs combined, a lone
// surrogate becomes U+FFFD).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf::detail {

// Decodes one code point at the start of [p, end). Returns the number of bytes it takes, or 0
// when the bytes there are not valid UTF-8.
std::size_t decode_utf8(const std::uint8_t* p, const std::uint8_t* end, char32_t& code_point);

bool is_valid_utf8(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

// Appends UTF-16 code units as UTF-8.
void append_utf16_as_utf8(std::vector<std::uint8_t>& out, const char16_t* units, std::size_t count);

}  // namespace nrbf::detail
