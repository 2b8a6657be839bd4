/*
 * Turns the numeric codes of the format into readable names and links the primitive type codes to
 * the C++ variants that hold the data. The name functions index a table with the code and fall
 * back to a fixed answer when the code lies past its end. The variant functions go through one
 * shared order table, since the position of an alternative in a variant differs from its type
 * code.
 */
#include <array>
#include <utility>

#include "nrbf/graph.hpp"
#include "nrbf/primitive.hpp"
#include "nrbf/types.hpp"

namespace nrbf {

std::string record_name(std::uint8_t code) {
  static constexpr std::array<std::string_view, 23> kNames = {
      "SerializationHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
      "CrossAppDomainMap",
      "CrossAppDomainString",
      "CrossAppDomainAssembly",
      "MethodCall",
      "MethodReturn",
  };
  // The table position is the code itself, so entries must keep their order: code 9 gives
  // "MemberReference", while 23 is past the end and gives "unknown record type 23".
  if (code < kNames.size()) return std::string(kNames[code]);
  return "unknown record type " + std::to_string(code);
}

std::string_view binary_type_name(BinaryType type) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "Primitive", "String", "Object", "SystemClass", "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("unknown binary type");
}

// Code 4 is a gap in the numbering, and 17 and 18 (Null and String) carry no value bytes of a
// primitive, so all three are refused.
bool is_value_primitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

std::string_view primitive_name(PrimitiveType type) {
  static constexpr std::array<std::string_view, 19> kNames = {
      "invalid", "Boolean", "Byte",     "Char",     "invalid", "Decimal", "Double", "Int16", "Int32", "Int64",
      "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",  "UInt32",  "UInt64", "Null",  "String"};
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("invalid");
}

std::string_view primitive_system_name(PrimitiveType type) {
  static constexpr std::array<std::string_view, 19> kNames = {
      "",           "System.Boolean", "System.Byte",     "System.Char",     "",
      "System.Decimal", "System.Double", "System.Int16",  "System.Int32",   "System.Int64",
      "System.SByte",   "System.Single", "System.TimeSpan", "System.DateTime", "System.UInt16",
      "System.UInt32",  "System.UInt64", "System.DBNull",  "System.String"};
  const auto index = static_cast<std::size_t>(type);
  // Codes 0 and 4 give an empty name just as codes past the table do, so callers can test for
  // emptiness alone.
  return index < kNames.size() ? kNames[index] : std::string_view();
}

namespace {
// Value alternatives 1..15 and PrimitiveItems alternatives 0..14, in code order.
constexpr std::array<PrimitiveType, 15> kPrimitiveOrder = {
    PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,    PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single,   PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32,   PrimitiveType::UInt64};
}  // namespace

std::optional<PrimitiveType> primitive_type_of(const Value& value) {
  const std::size_t index = value.index();
  // The first and last alternatives are not primitives. Leaving them out keeps index - 1 within
  // 0..14; index 4, for example, reads entry 3, Decimal, whose own code is 5.
  if (index == 0 || index == std::variant_size_v<Value> - 1) return std::nullopt;
  return kPrimitiveOrder[index - 1];
}

PrimitiveType primitive_type_of(const PrimitiveItems& items) { return kPrimitiveOrder[items.index()]; }

PrimitiveItems make_primitive_items(PrimitiveType type) {
  // The element type picks the variant alternative, so the empty vector already reports the
  // requested type through primitive_type_of.
  return visit_primitive_type(type, []<class T>(std::type_identity<T>) { return PrimitiveItems(std::vector<T>{}); });
}

}  // namespace nrbf
