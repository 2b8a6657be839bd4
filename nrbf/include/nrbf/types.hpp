// The vocabulary of MS-NRBF: record kinds, type codes and the primitive values that have no
// natural C++ counterpart (DateTime, TimeSpan, Decimal).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// Name of a record type code as the format calls it ("ClassWithId"), or a description of an
// unknown code.
std::string record_name(std::uint8_t code);

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};
std::string_view binary_type_name(BinaryType type);

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};
// True for the codes that may carry a value (every code but Null, String and the gaps).
bool is_value_primitive(std::uint8_t code);
std::string_view primitive_name(PrimitiveType type);
// The platform's type name of a primitive ("System.Int32").
std::string_view primitive_system_name(PrimitiveType type);

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// How an array is laid out; the offset variants follow from nonzero lower bounds.
enum class ArrayShape : std::uint8_t { Single, Jagged, Rectangular };

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// The platform's DateTime as it travels: 62 bits of 100 ns ticks since 0001-01-01 and 2 bits
// of kind, kept raw so that a value read is written back bit for bit.
struct DateTime {
  static constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  std::uint64_t raw = 0;

  static constexpr DateTime from_ticks(std::int64_t ticks, DateTimeKind kind) {
    return {(static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind) << 62)};
  }
  constexpr std::int64_t ticks() const { return static_cast<std::int64_t>(raw & kTicksMask); }
  constexpr DateTimeKind kind() const { return static_cast<DateTimeKind>(raw >> 62); }
  friend constexpr bool operator==(DateTime, DateTime) = default;
};

struct TimeSpan {
  std::int64_t ticks = 0;
  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
};

// A Decimal travels as its invariant-culture text ("12345.6789"); it is kept as that text. The
// text lives on the heap so that a Decimal is one pointer wide: every member value of a graph is
// as large as the largest primitive, and Decimals are rare.
class Decimal {
 public:
  Decimal() = default;
  Decimal(std::string text) : text_(text == "0" ? nullptr : std::make_unique<std::string>(std::move(text))) {}
  Decimal(const Decimal& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  Decimal(Decimal&&) noexcept = default;
  Decimal& operator=(const Decimal& other) {
    if (this != &other) text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
    return *this;
  }
  Decimal& operator=(Decimal&&) noexcept = default;

  const std::string& text() const {
    static const std::string kZero = "0";
    return text_ ? *text_ : kZero;
  }
  friend bool operator==(const Decimal& a, const Decimal& b) { return a.text() == b.text(); }

 private:
  std::unique_ptr<std::string> text_;  // null for "0"
};

// The core library's assembly name: classes from it are "system" classes and have no library record.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace nrbf
