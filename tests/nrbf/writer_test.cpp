// The writer against streams assembled by hand from the format's rules.
#include <gtest/gtest.h>

#include "nrbf/binding.hpp"
#include "sample_records.hpp"
#include "stream_builder.hpp"

namespace {

using namespace nrbf_test;
using nrbf::BinaryArrayType;

// These strings are initialised in the order they are written, so kCore and kLib must stay above
// the list names built from them.
const std::string kCore(nrbf::kCoreLibrary);
const std::string kLib(sample::kGameLibrary);
// The type argument carries the full name of its own assembly: the game's for Part, the core
// library for String.
const std::string kPartList = "System.Collections.Generic.List`1[[Workshop.Part, " + kLib + "]]";
const std::string kStringList = "System.Collections.Generic.List`1[[System.String, " + kCore + "]]";

// Ids follow the platform's counter: one counter for objects, value types and libraries, which
// also advances when an object that already has an id is referenced again.
std::vector<std::uint8_t> golden_garage() {
  Stream s;
  s.header(1).library(2, kLib);
  s.class_with_types(1, "Garage",
                     {"gold", "rating", "open", "title", "opened", "focus", "owner", "parts", "notes", "shelf", "favourite", "visitor"},
                     {prim(PrimitiveType::Int32), prim(PrimitiveType::Single), prim(PrimitiveType::Boolean), str(),
                      prim(PrimitiveType::DateTime), cls("Workshop.Part+Kind", 2), cls("Customer", 2), sys(kPartList),
                      sys(kStringList), cls("Workshop.Part[]", 2), cls("Workshop.Part", 2), cls("Customer", 2)},
                     2);
  s.i32(1500).f32(4.5f).boolean(true).string(3, "Main St Garage");
  // Ticks in the low 62 bits, the kind above them; 2 is Local.
  s.u64(637'000'000'000'000'000ull | (2ull << 62));
  // An enum is a value type, so it stands where the member's value goes, with a negative id from
  // the same counter: the string before it took 3. Later enum values reuse this description
  // through -4.
  s.class_with_types(-4, "Workshop.Part+Kind", {"value__"}, {prim(PrimitiveType::Int32)}, 2).i32(1);  // focus, inline
  // Objects get their ids when first referred to, and their records follow in that order once the
  // current one is finished. That is why 5 to 9 appear here before any of them is written.
  s.ref(5).ref(6).ref(7).ref(8).ref(9).null();  // owner, parts, notes, shelf, favourite; visitor is null
  s.class_with_types(5, "Customer", {"name"}, {str()}, 2).string(10, "Ann");
  s.system_class_with_types(6, kPartList, {"_items", "_size", "_version"},
                            {cls("Workshop.Part[]", 2), prim(PrimitiveType::Int32), prim(PrimitiveType::Int32)});
  // The values of _items, _size and _version: the array has four slots, but only three are in use.
  s.ref(11).i32(3).i32(3);
  s.system_class_with_types(7, kStringList, {"_items", "_size", "_version"},
                            {str_array(), prim(PrimitiveType::Int32), prim(PrimitiveType::Int32)});
  s.ref(12).i32(2).i32(2);
  // The shelf: the wheel already has id 9 (the counter moves on to 14), three nulls, the seat, one null.
  s.binary_array(8, BinaryArrayType::Single, {6}, {}, cls("Workshop.Part", 2)).ref(9).nulls256(3).ref(14).null();
  s.class_with_types(9, "Workshop.Part", {"name", "price", "kind"}, {str(), prim(PrimitiveType::Int32), cls("Workshop.Part+Kind", 2)}, 2);
  // The first part to be written carries the class description under id 9; the other parts point
  // back to it and hold only values.
  s.string(15, "Wheel").i32(40).class_with_id(-16, -4).i32(2);
  // The list's storage: capacity 4 for three appended items, the spare slot null.
  s.binary_array(11, BinaryArrayType::Single, {4}, {}, cls("Workshop.Part", 2)).ref(17).ref(18).ref(19).null();
  s.string_array(12, 4).string(20, "oil").ref(10).nulls256(2);  // "Ann" is the owner's string
  // Id 21 appears nowhere: referring to "Ann" again used it up, so this string gets 22.
  s.class_with_id(14, 9).string(22, "Seat").i32(25).class_with_id(-23, -4).i32(0);
  s.class_with_id(17, 9).string(24, "Hood").i32(120).class_with_id(-25, -4).i32(0);
  s.class_with_id(18, 9).string(26, "Piston").i32(80).class_with_id(-27, -4).i32(1);
  // The second "Hood" refers to string 24 and uses up id 28, so the enum after it is -29.
  s.class_with_id(19, 9).ref(24).i32(60).class_with_id(-29, -4).i32(0);
  s.end();
  return s.bytes();
}

TEST(Writer, WritesTheGoldenGarageStream) {
  EXPECT_EQ(nrbf::serialize(sample::make_garage()), golden_garage());
}

TEST(Writer, GoldenStreamReadsBackToTheSameGraph) {
  const auto garage = nrbf::deserialize<sample::Garage>(golden_garage());
  const auto expected = sample::make_garage();
  EXPECT_EQ(garage.gold, expected.gold);
  EXPECT_EQ(garage.title, expected.title);
  EXPECT_EQ(garage.opened, expected.opened);
  EXPECT_EQ(garage.parts, expected.parts);
  // The capacity follows the four slots of the storage, not the three parts, so that writing the
  // list again can give the same spare null.
  EXPECT_EQ(garage.parts.capacity, 4);
  EXPECT_EQ(garage.notes, expected.notes);
  ASSERT_EQ(garage.shelf.size(), 6u);
  // Compares pointers on purpose: the records' own == would also accept two equal copies.
  EXPECT_EQ(garage.shelf[0], garage.favourite) << "the shared part must be one object again";
  EXPECT_EQ(*garage.shelf[4], *expected.shelf[4]);
  EXPECT_FALSE(garage.visitor.has_value());
}

// Nulls in a single-dimension array merge into the shortest record; elsewhere each is alone.
TEST(Writer, NullRunsTakeTheShortestRecord) {
  struct Case {
    std::size_t nulls;
    std::vector<std::uint8_t> record;
  };
  // One null takes the one-byte record, 2 to 255 the form with a one-byte count, and more the form
  // with a four-byte little-endian count: 256 is 00 01 00 00 and 70000, or 0x11170, is 70 11 01
  // 00. The cases sit on both sides of each limit.
  const std::vector<Case> cases = {
      {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {70000, {14, 0x70, 0x11, 0x01, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nulls);
    nrbf::Graph graph;
    nrbf::ArrayNode array;
    array.element.binary = nrbf::BinaryType::Object;
    array.lengths = {static_cast<std::int32_t>(c.nulls)};
    array.items = std::vector<nrbf::Value>(c.nulls, nrbf::Null{});
    graph.nodes.push_back({0, std::move(array)});
    // The reference is an index into nodes, not a stream id: node 0 is written with id 1, which
    // the writer assigns itself.
    graph.root = nrbf::Ref{0};
    Stream expected;
    expected.header(1).object_array(1, static_cast<std::int32_t>(c.nulls));
    for (const auto byte : c.record) expected.u8(byte);
    expected.end();
    EXPECT_EQ(nrbf::write(graph), expected.bytes());
  }
}

TEST(Writer, JaggedArraysWriteEachNullAlone) {
  const std::vector<std::vector<std::int32_t>> jagged = {{}, {}};
  nrbf::Graph graph = nrbf::to_graph(jagged);
  auto& array = *graph.nodes[std::get<nrbf::Ref>(graph.root).node].array();
  // A vector of vectors cannot hold a null row, so the rows are replaced in the graph. The outer
  // array keeps its length of 2, which must match the number of items.
  std::get<std::vector<nrbf::Value>>(array.items) = {nrbf::Null{}, nrbf::Null{}};
  Stream expected;
  // Two separate null records, where a single-dimension array would merge them into one with a
  // count of 2.
  expected.header(1).binary_array(1, BinaryArrayType::Jagged, {2}, {}, prim_array(PrimitiveType::Int32)).null().null().end();
  EXPECT_EQ(nrbf::write(graph), expected.bytes());
}

TEST(Writer, RefusesGraphsItCannotExpress) {
  nrbf::Graph graph;
  // A fresh graph has no nodes, so there is nothing the header's root id could name.
  EXPECT_THROW(nrbf::write(graph), nrbf::WriteError) << "a root that is no object";

  graph = nrbf::to_graph(sample::Customer{"Ann"});
  std::get<nrbf::ClassNode>(graph.nodes[0].body).members[0] = std::int32_t{7};
  EXPECT_THROW(nrbf::write(graph), nrbf::WriteError) << "a primitive in a String member";

  graph = nrbf::to_graph(sample::Part{"Hood", 1, sample::Kind::Body});
  // Index 1 is price, by the order in Part's layout. A primitive member is written as bare bytes
  // with no record around it, which leaves no place for a null.
  std::get<nrbf::ClassNode>(graph.nodes[0].body).members[1] = nrbf::Null{};
  EXPECT_THROW(nrbf::write(graph), nrbf::WriteError) << "a null in an Int32 member";
}

}  // namespace
