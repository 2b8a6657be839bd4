// The reader on streams that exercise what the samples do not: untyped classes, references in
// every direction, value types inline, libraries between member values, every primitive.
#include <gtest/gtest.h>

#include "nrbf/reader.hpp"
#include "stream_builder.hpp"

namespace {

using namespace nrbf_test;
using nrbf::Ref;
using nrbf::Value;

// Turns a value into the class node it refers to. A null from class_at becomes an exception, so a
// test that meets the wrong kind of value fails with a message instead of dereferencing null. The
// result points into the document's graph, so the document must outlive it.
const nrbf::ClassNode& object_at(const nrbf::Document& document, const Value& value) {
  const nrbf::ClassNode* object = document.graph.class_at(value);
  if (object == nullptr) throw std::runtime_error("not an object");
  return *object;
}

TEST(Reader, ReadsUntypedClassesWhoseMembersCarryTheirTypes) {
  Stream s;
  // This record lists member names and no types, so each value after it has to say what it is: a
  // string record for "gold", a typed primitive record for 1500.
  s.header(1).system_class_untyped(1, "System.Collections.DictionaryEntry", {"key", "value"});
  s.string(2, "gold").typed(PrimitiveType::Int32).i32(1500);
  s.end();
  const auto document = nrbf::read(s.bytes());
  const auto& root = object_at(document, document.graph.root);
  EXPECT_FALSE(document.graph.classes[root.cls].typed);
  EXPECT_EQ(*document.graph.string_at(root.members[0]), "gold");
  EXPECT_EQ(root.members[1], Value(std::int32_t{1500}));
}

TEST(Reader, ReferencesResolveForwardBackwardAndInCyclesToOneObject) {
  Stream s;
  s.header(1).library(2, "Lib");
  s.class_with_types(1, "Node", {"next", "other", "label"}, {cls("Node", 2), cls("Node", 2), str()}, 2);
  // Both references name object 3 before its record has appeared, so the reader can only tie them
  // to a node once the whole stream is known.
  s.ref(3).ref(3).string(4, "first");
  // Object 3 borrows the names and types of object 1, so only its three values follow, in the
  // order next, other, label.
  s.class_with_id(3, 1).ref(1).null().ref(4);  // back to the root, and the root's string again
  s.end();
  const auto document = nrbf::read(s.bytes());
  const auto& root = object_at(document, document.graph.root);
  EXPECT_EQ(root.members[0], root.members[1]) << "one object, referenced twice before it is defined";
  const auto& next = object_at(document, root.members[0]);
  EXPECT_EQ(next.members[0], document.graph.root) << "the cycle back to the root";
  EXPECT_EQ(next.members[2], root.members[2]) << "one string, referenced back";
  EXPECT_EQ(next.cls, root.cls) << "ClassWithId reuses the metadata";
}

TEST(Reader, ValueTypesInlineCarryNegativeIdsAndMayFollowTheirLibrary) {
  Stream s;
  s.header(1).library(2, "Lib");
  s.class_with_types(1, "Car", {"position", "colour"}, {obj(), cls("Paint+Colour", 2)}, 2);
  // The library record stands between the root's metadata and its first value. It must not be
  // taken for the value of position, which is the Vector record right after it.
  s.library(3, "Other").class_with_types(-4, "Vector", {"x"}, {prim(PrimitiveType::Single)}, 3).f32(1.5f);
  s.class_with_types(-5, "Paint+Colour", {"value__"}, {prim(PrimitiveType::Int32)}, 2).i32(2);
  s.end();
  const auto document = nrbf::read(s.bytes());
  const auto& root = object_at(document, document.graph.root);
  const auto& position = object_at(document, root.members[0]);
  EXPECT_TRUE(position.value_type);
  EXPECT_FALSE(root.value_type);
  EXPECT_EQ(position.members[0], Value(1.5f));
  EXPECT_EQ(document.graph.libraries[*document.graph.classes[position.cls].library].name, "Other");
}

// Member values that own nothing are let go with their graph without a visit each; a Decimal
// owns its text, whether read as a typed member, as an untyped one, or put in a list afterwards.
// (A leak here shows in the sanitized build.)
TEST(Reader, DecimalMembersLiveAndGoWithTheirGraph) {
  Stream s;
  s.header(1).library(2, "Shop");
  s.class_with_types(1, "Price", {"amount", "tax", "note"}, {prim(PrimitiveType::Decimal), cls("Tax", 2), obj()}, 2);
  s.raw(std::string("\x04", 1) + "12.5");
  s.class_with_types(-3, "Tax", {"rate"}, {prim(PrimitiveType::Int32)}, 2).i32(20);
  s.class_untyped(4, "Note", {"extra"}, 2).typed(PrimitiveType::Decimal).raw(std::string("\x04", 1) + "0.75");
  s.end();
  auto document = nrbf::read(s.bytes());
  const auto& price = object_at(document, document.graph.root);
  EXPECT_EQ(price.members[0], Value(nrbf::Decimal{"12.5"}));
  EXPECT_EQ(object_at(document, price.members[2]).members[0], Value(nrbf::Decimal{"0.75"}));

  auto& tax = std::get<nrbf::ClassNode>(document.graph.nodes[std::get<Ref>(price.members[1]).node].body);
  tax.members.clear();
  tax.members.push_back(nrbf::Decimal{"99.95"});
  const nrbf::Graph copy = document.graph;
  EXPECT_EQ(copy.class_at(price.members[1])->members[0], Value(nrbf::Decimal{"99.95"}));
}

TEST(Reader, PrimitivesDecodeAsThePlatformWritesThem) {
  struct Case {
    PrimitiveType type;
    std::string raw;
    Value expected;
  };
  // Raw bytes are little-endian: D0 8A is 0x8AD0, which as a signed 16-bit number is 35536 - 65536
  // = -30000. Strings with zero bytes need the explicit length, since the plain constructor stops
  // at the first zero. The Decimal's length byte, 0x0A for ten characters, is a separate literal
  // because the digits after it would otherwise be read as part of the hex escape.
  const std::vector<Case> cases = {
      {PrimitiveType::Boolean, "\x01", true},
      {PrimitiveType::Byte, "\xC8", std::uint8_t{200}},
      {PrimitiveType::SByte, "\xFB", std::int8_t{-5}},
      {PrimitiveType::Char, "\xC3\x85", char16_t{0xC5}},
      {PrimitiveType::Char, "\xE2\x82\xAC", char16_t{0x20AC}},
      {PrimitiveType::Decimal, std::string("\x0A", 1) + "12345.6789", nrbf::Decimal{"12345.6789"}},
      {PrimitiveType::Int16, std::string("\xD0\x8A", 2), std::int16_t{-30000}},
      {PrimitiveType::UInt16, std::string("\x60\xEA", 2), std::uint16_t{60000}},
      {PrimitiveType::Int32, std::string("\xFE\xFF\xFF\xFF", 4), std::int32_t{-2}},
      {PrimitiveType::UInt32, std::string("\x00\x28\x6B\xEE", 4), std::uint32_t{4'000'000'000u}},
      {PrimitiveType::Int64, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), std::int64_t{-1}},
      {PrimitiveType::UInt64, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), std::uint64_t{18446744073709551615u}},
      {PrimitiveType::Single, std::string("\x00\x00\x80\x3E", 4), 0.25f},
      {PrimitiveType::Double, std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8), 1.5},
      {PrimitiveType::TimeSpan, std::string("\x00\x9C\xA6\x92\x0C\x00\x00\x00", 8), nrbf::TimeSpan{54'000'000'000}},
      // Local kind: bits 62-63 are 10.
      {PrimitiveType::DateTime, std::string("\x00\x00\x26\x5D\xA1\x86\xD3\x88", 8), nrbf::DateTime{0x88D386A15D260000ull}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nrbf::primitive_name(c.type)));
    Stream s;
    // An array of one object element is the smallest root that can carry a typed primitive, so no
    // class metadata is needed around the bytes under test.
    s.header(1).object_array(1, 1).typed(c.type).raw(c.raw).end();
    const auto document = nrbf::read(s.bytes());
    const auto* array = document.graph.array_at(document.graph.root);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(std::get<std::vector<Value>>(array->items)[0], c.expected);
  }
  // The top byte 0x88 is 10001000 in binary; its two highest bits are 10, that is 2, the Local
  // kind.
  EXPECT_EQ(nrbf::DateTime{0x88D386A15D260000ull}.kind(), nrbf::DateTimeKind::Local);
}

}  // namespace
