#include "primitive_io.hpp"

#include <cctype>
#include <cstring>
#include <type_traits>

#include "nrbf/primitive.hpp"
#include "utf8.hpp"

namespace nrbf::detail {
namespace {

// Types whose bytes are the value itself, so arrays of them copy in bulk.
template <class T>
constexpr bool kPlainBytes = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>;

// Smallest encoding of one value, to check element counts against the bytes left.
template <class T>
constexpr std::size_t kMinimumSize = kPlainBytes<T> ? sizeof(T)
                                     : std::is_same_v<T, Decimal>                                       ? 2
                                     : (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) ? 8
                                                                                                     : 1;

// Reads one Char as UTF-8, giving one or two UTF-16 units; `room` is how many units may be
// produced.
std::size_t read_char_units(Input& input, char16_t* units, std::size_t room) {
  // Makes an exhausted stream fail as such rather than as invalid UTF-8.
  input.need(1, "a Char");
  char32_t code_point = 0;
  const std::size_t length = decode_utf8(input.here(), input.end(), code_point);
  if (length == 0) input.fail("a Char is not valid UTF-8");
  input.skip(length);
  if (code_point < 0x10000) {
    units[0] = static_cast<char16_t>(code_point);
    return 1;
  }
  // Reached for a single Char, or when a pair would start in the last slot of an array.
  if (room < 2) input.fail("a Char outside the Basic Multilingual Plane does not fit in one UTF-16 unit");
  code_point -= 0x10000;
  // U+10437 leaves 0x437, which splits into 0xD801 and 0xDC37.
  units[0] = static_cast<char16_t>(0xD800 + (code_point >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
  return 2;
}

template <class T>
T read_one(Input& input) {
  if constexpr (std::is_same_v<T, bool>) {
    // Any non-zero byte is true, and write_one() turns it back into 1, so a byte of 2 does not
    // survive a round trip.
    return input.u8("a Boolean") != 0;
  } else if constexpr (std::is_same_v<T, char16_t>) {
    char16_t unit = 0;
    read_char_units(input, &unit, 1);
    return unit;
  } else if constexpr (std::is_same_v<T, Decimal>) {
    std::string text = input.text("a Decimal");
    if (!is_decimal_text(text)) input.fail("Decimal text \"" + text + "\" is not a decimal number");
    // The text is passed on unchanged, so a spelling such as "1.50" keeps its final zero.
    return Decimal{std::move(text)};
  } else if constexpr (std::is_same_v<T, DateTime>) {
    const DateTime value{input.fixed<std::uint64_t>("a DateTime")};
    // Just the tick count is checked; the value returned holds the full 64-bit field, which is
    // also what write_one() puts back.
    if (value.ticks() > DateTime::kMaxTicks) input.fail("DateTime ticks " + std::to_string(value.ticks()) + " are past year 9999");
    return value;
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return TimeSpan{input.fixed<std::int64_t>("a TimeSpan")};
  } else {
    return input.fixed<T>("a primitive value");
  }
}

template <class T>
void write_one(Output& output, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    output.u8(value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    // A surrogate is not a character and has no UTF-8 encoding. Halves can be written as part of
    // an array, where their partner is at hand.
    if (value >= 0xD800 && value <= 0xDFFF) throw WriteError("a single Char cannot hold half of a surrogate pair");
    std::string encoded;
    append_utf8(encoded, value);
    for (const char byte : encoded) output.u8(static_cast<std::uint8_t>(byte));
  } else if constexpr (std::is_same_v<T, Decimal>) {
    output.text(value.text());
  } else if constexpr (std::is_same_v<T, DateTime>) {
    output.fixed(value.raw);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    output.fixed(value.ticks);
  } else {
    output.fixed(value);
  }
}

template <class Values>
void append_one(Input& input, PrimitiveType type, Values& out) {
  // The read comes before emplace_back runs, so a failed read leaves `out` as it was. Naming the
  // type in place builds the variant directly in the vector.
  visit_primitive_type(type, [&]<class T>(std::type_identity<T>) { out.emplace_back(std::in_place_type<T>, read_one<T>(input)); });
}

}  // namespace

void append_primitive(Input& input, PrimitiveType type, std::vector<Value>& out) { append_one(input, type, out); }
void append_primitive(Input& input, PrimitiveType type, ValueList& out) { append_one(input, type, out); }

Value read_primitive(Input& input, PrimitiveType type) {
  return visit_primitive_type(type, [&]<class T>(std::type_identity<T>) { return Value(read_one<T>(input)); });
}

PrimitiveItems read_primitive_items(Input& input, PrimitiveType type, std::size_t count) {
  return visit_primitive_type(type, [&]<class T>(std::type_identity<T>) {
    // Checked before anything is allocated, and by division so that a huge count cannot overflow a
    // product. With 10 bytes left, three 4-byte values fail because 10 / 4 is 2.
    if (count > input.remaining() / kMinimumSize<T>) {
      input.fail("array of " + std::to_string(count) + " " + std::string(primitive_name(type)) + " values runs past the end of the stream");
    }
    std::vector<T> items;
    if constexpr (kPlainBytes<T> && std::endian::native == std::endian::little) {
      items.resize(count);
      // An empty vector may have a null data pointer, which memcpy must not be given even for zero
      // bytes.
      if (count > 0) std::memcpy(items.data(), input.here(), count * sizeof(T));
      input.skip(count * sizeof(T));
    } else if constexpr (std::is_same_v<T, char16_t>) {
      items.resize(count);
      // The count is in UTF-16 units, not characters, so each call advances by one or two and is
      // told how many slots remain.
      for (std::size_t filled = 0; filled < count;) filled += read_char_units(input, &items[filled], count - filled);
    } else {
      items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) items.push_back(read_one<T>(input));
    }
    return PrimitiveItems(std::move(items));
  });
}

// Null and Ref share the variant with the primitives but have no raw form, so they are refused.
void write_primitive(Output& output, const Value& value) {
  std::visit(
      [&]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, Null> || std::is_same_v<T, Ref>) {
          throw WriteError("a primitive member holds a null or an object");
        } else {
          write_one(output, held);
        }
      },
      value);
}

void write_primitive_items(Output& output, const PrimitiveItems& items) {
  std::visit(
      [&]<class T>(const std::vector<T>& list) {
        if constexpr (kPlainBytes<T> && std::endian::native == std::endian::little) {
          const auto* raw = reinterpret_cast<const std::uint8_t*>(list.data());
          output.bytes().insert(output.bytes().end(), raw, raw + list.size() * sizeof(T));
        } else if constexpr (std::is_same_v<T, char16_t>) {
          // A char array is encoded as a whole, which joins surrogate pairs.
          append_utf16_as_utf8(output.bytes(), list.data(), list.size());
        } else {
          // Bool lists come through here because vector<bool> has no array of bytes to copy;
          // naming T explicitly keeps the element from being taken for a proxy type.
          for (const T& item : list) write_one<T>(output, item);
        }
      },
      items);
}

// Moves `i` once through the text and accepts it if that ends exactly at the last character with
// at least one digit seen. " -1,234.50 " passes, as do ".5" and "5."; "." fails for want of a
// digit and "1e5" because the scan stops at the e.
bool is_decimal_text(std::string_view text) {
  // What the platform's invariant Decimal parser takes: white space, a sign, digits with
  // optional group commas, an optional fraction; at most 29 integer digits, within range.
  std::size_t i = 0;
  auto skip_space = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skip_space();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::string integer;
  std::size_t digits = 0;
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == ',' && digits > 0)); ++i) {
    if (text[i] == ',') continue;
    ++digits;
    // Leading zeros are dropped so that the length reflects the size of the number: "007" is kept
    // as "7" and "0" as nothing.
    if (!integer.empty() || text[i] != '0') integer.push_back(text[i]);
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
  }
  skip_space();
  if (digits == 0 || i != text.size()) return false;
  static constexpr std::string_view kMax = "79228162514264337593543950335";
  // With equal lengths, comparing the digits as text gives the same order as comparing the
  // numbers, so no wide arithmetic is needed. A number ending in 336 instead of 335 is refused.
  return integer.size() < kMax.size() || (integer.size() == kMax.size() && integer <= kMax);
}

}  // namespace nrbf::detail
