// Assembles MS-NRBF streams by hand, record by record, for tests that state the expected bytes
// from the format's rules rather than from our writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/types.hpp"

namespace nrbf_test {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// A member type as class metadata spells it.
struct TypeSpec {
  // The kind decides which other fields count: primitive for Primitive and PrimitiveArray,
  // class_name for SystemClass and Class, library for Class alone. type_info ignores the rest.
  BinaryType binary;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string class_name;
  std::int32_t library = 0;
};
inline TypeSpec prim(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
inline TypeSpec str() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
inline TypeSpec obj() { return {BinaryType::Object, PrimitiveType::Null, {}, 0}; }
inline TypeSpec sys(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0}; }
inline TypeSpec cls(std::string name, std::int32_t library) { return {BinaryType::Class, PrimitiveType::Null, std::move(name), library}; }
inline TypeSpec prim_array(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, 0}; }
inline TypeSpec str_array() { return {BinaryType::StringArray, PrimitiveType::Null, {}, 0}; }
inline TypeSpec obj_array() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, 0}; }

// Each call appends its bytes at once and returns the stream, so a chain reads in stream order.
// The builder keeps no record of ids, counts or types: whoever writes the chain must supply as
// many values as the metadata or array length announces, in the right order.
class Stream {
 public:
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  // Lets a Stream be passed directly where a function takes the byte vector.
  operator const std::vector<std::uint8_t>&() const { return bytes_; }

  Stream& u8(std::uint8_t value) { bytes_.push_back(value); return *this; }
  Stream& i32(std::int32_t value) { return put(value); }
  Stream& i64(std::int64_t value) { return put(value); }
  Stream& u64(std::uint64_t value) { return put(value); }
  Stream& f32(float value) { return put(value); }
  Stream& f64(double value) { return put(value); }
  Stream& boolean(bool value) { return u8(value ? 1 : 0); }
  Stream& raw(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // The length prefix counts bytes, seven bits at a time with the lowest first; the high bit says
  // another byte follows. A length of 300 gives AC 02: 300 & 0x7F is 2C, with the high bit AC, and
  // 300 >> 7 is 2. Up to 127 it is a single byte, and an empty string is just 00.
  Stream& text(std::string_view value) {
    auto length = static_cast<std::uint32_t>(value.size());
    while (length >= 0x80) {
      u8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    u8(static_cast<std::uint8_t>(length));
    return raw(value);
  }

  // The root argument is the id of the object the stream stands for, and a record with that id has
  // to follow. The versions are parameters so that a test can state a header other than 1.0.
  Stream& header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return u8(0).i32(root).i32(-1).i32(major).i32(minor);
  }
  Stream& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).text(name); }
  Stream& end() { return u8(11); }

  // The library id comes last, after all the type information, and names a library record by its
  // id. The member values are not part of this call; they follow as separate calls in member
  // order.
  Stream& class_with_types(std::int32_t id, std::string_view name, const std::vector<std::string>& members,
                           const std::vector<TypeSpec>& types, std::int32_t library) {
    u8(5);
    class_info(id, name, members);
    member_types(types);
    return i32(library);
  }
  // A system class belongs to the platform's core library, so there is no library id at the end.
  Stream& system_class_with_types(std::int32_t id, std::string_view name, const std::vector<std::string>& members,
                                  const std::vector<TypeSpec>& types) {
    u8(4);
    class_info(id, name, members);
    return member_types(types);
  }
  Stream& class_untyped(std::int32_t id, std::string_view name, const std::vector<std::string>& members, std::int32_t library) {
    u8(3);
    class_info(id, name, members);
    return i32(library);
  }
  Stream& system_class_untyped(std::int32_t id, std::string_view name, const std::vector<std::string>& members) {
    u8(2);
    return class_info(id, name, members);
  }
  // The second argument is the id of an earlier object whose class description is reused, not a
  // library or class number. That may be a value type's negative id, as in class_with_id(-16, -4).
  Stream& class_with_id(std::int32_t id, std::int32_t metadata) { return u8(1).i32(id).i32(metadata); }
  Stream& string(std::int32_t id, std::string_view value) { return u8(6).i32(id).text(value); }
  Stream& ref(std::int32_t id) { return u8(9).i32(id); }
  Stream& null() { return u8(10); }
  // The count is one byte, so this record covers at most 255 nulls; nulls below spends four bytes
  // on it.
  Stream& nulls256(std::uint8_t count) { return u8(13).u8(count); }
  Stream& nulls(std::int32_t count) { return u8(14).i32(count); }
  // Writes only the type code; the value must be appended next, in the form of that type.
  Stream& typed(PrimitiveType type) { return u8(8).u8(static_cast<std::uint8_t>(type)); }
  Stream& primitive_array(std::int32_t id, std::int32_t length, PrimitiveType type) {
    return u8(15).i32(id).i32(length).u8(static_cast<std::uint8_t>(type));
  }
  Stream& object_array(std::int32_t id, std::int32_t length) { return u8(16).i32(id).i32(length); }
  Stream& string_array(std::int32_t id, std::int32_t length) { return u8(17).i32(id).i32(length); }
  // The number of lengths is the rank. Lower bounds are written as given with no count of their
  // own, so pass one per dimension for array types that carry bounds and an empty list for the
  // others.
  Stream& binary_array(std::int32_t id, nrbf::BinaryArrayType type, const std::vector<std::int32_t>& lengths,
                       const std::vector<std::int32_t>& lower_bounds, const TypeSpec& element) {
    u8(7).i32(id).u8(static_cast<std::uint8_t>(type)).i32(static_cast<std::int32_t>(lengths.size()));
    for (const auto length : lengths) i32(length);
    for (const auto bound : lower_bounds) i32(bound);
    u8(static_cast<std::uint8_t>(element.binary));
    return type_info(element);
  }

 private:
  template <class T>
  Stream& put(T value) {
    std::uint8_t raw_bytes[sizeof(T)];
    // Copies the bytes in the host's order, which on a little-endian machine is the format's own:
    // 1500 becomes DC 05 00 00. memcpy serves integers and floats alike without aliasing trouble.
    std::memcpy(raw_bytes, &value, sizeof(T));
    bytes_.insert(bytes_.end(), raw_bytes, raw_bytes + sizeof(T));
    return *this;
  }
  Stream& class_info(std::int32_t id, std::string_view name, const std::vector<std::string>& members) {
    i32(id).text(name).i32(static_cast<std::int32_t>(members.size()));
    for (const auto& member : members) text(member);
    return *this;
  }
  Stream& member_types(const std::vector<TypeSpec>& types) {
    // Two passes, because the format puts the kind bytes of all members together before any extra
    // detail. For an Int32 and then a Class member that is both kinds, then the Int32 code, then
    // the class name and library id; one pass would interleave them.
    for (const auto& type : types) u8(static_cast<std::uint8_t>(type.binary));
    for (const auto& type : types) type_info(type);
    return *this;
  }
  Stream& type_info(const TypeSpec& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return u8(static_cast<std::uint8_t>(type.primitive));
      case BinaryType::SystemClass: return text(type.class_name);
      case BinaryType::Class: return text(type.class_name).i32(type.library);
      // Strings, objects and arrays of them are fully described by their kind byte, so nothing is
      // added.
      default: return *this;
    }
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf_test
