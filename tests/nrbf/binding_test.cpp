// The binding layer: records declared once, written and read from that declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "nrbf/arena.hpp"
#include "nrbf/binding.hpp"
#include "sample_records.hpp"
#include "stream_builder.hpp"

namespace {

using namespace nrbf_test;

// Checks that one layout declaration per record drives both writing and reading. Records go
// through serialize and deserialize as bytes, or through to_graph and from_graph when a test needs
// to inspect or alter nodes in between. Graph checks walk by member position, so they depend on
// the order in which each layout lists its fields, whereas reading matches members by name. Other
// tests build streams by hand to reach shapes that the writer would not produce from the sample
// records.
TEST(Binding, RecordsRoundTripThroughAStream) {
  EXPECT_EQ(nrbf::deserialize<sample::SaveRoot>(nrbf::serialize(sample::make_save())), sample::make_save());
  EXPECT_EQ(nrbf::deserialize<sample::Primitives>(nrbf::serialize(sample::make_primitives())), sample::make_primitives());
  EXPECT_EQ(nrbf::deserialize<sample::Garage>(nrbf::serialize(sample::make_garage())), sample::make_garage());
}

TEST(Binding, SharedObjectsAreWrittenOnceAndReadAsOne) {
  const auto bytes = nrbf::serialize(sample::make_save());
  const auto document = nrbf::read(bytes);
  const auto& graph = document.graph;
  const auto* root = graph.class_at(graph.root);
  // Class members are reached by position, and a list is itself a class whose member 0 is its
  // backing array. Getting from the root to an element therefore takes a class, a list and an
  // array lookup.
  const auto* stored = graph.class_at(root->members[1]);
  const auto* items = graph.array_at(stored->members[0]);
  const auto& parts = std::get<std::vector<nrbf::Value>>(items->items);
  const auto requirements = [&](const nrbf::Value& part) { return graph.class_at(part)->members[6]; };
  // Both values are references, so equality means the same node, not merely equal contents.
  EXPECT_EQ(requirements(parts[0]), requirements(parts[1]));

  const auto save = nrbf::deserialize<sample::SaveRoot>(bytes);
  EXPECT_EQ(save.stored[0].requirements, save.stored[1].requirements);
}

TEST(Binding, EmptyListsOfOneTypeShareOneEmptyArray) {
  const auto graph = nrbf::to_graph(sample::make_save());
  const auto* root = graph.class_at(graph.root);
  const auto& places = std::get<std::vector<nrbf::Value>>(graph.array_at(graph.class_at(root->members[2])->members[0])->items);
  // Follows a place to its list (member 1) and on to that list's array, returning the reference.
  // Places 1 and 2 have empty lists and must give the same node.
  const auto broken_items = [&](std::size_t place) { return graph.class_at(graph.class_at(places[place])->members[1])->members[0]; };
  EXPECT_EQ(broken_items(1), broken_items(2));
  EXPECT_NE(broken_items(0), broken_items(1)) << "a list with items has its own array";
  EXPECT_EQ(graph.array_at(broken_items(1))->size(), 0u);
}

TEST(Binding, ListCapacityGrowsLikeThePlatformsAndIsKeptWhenRead) {
  struct Case {
    std::size_t items;
    std::int32_t capacity;
    std::size_t backing;
  };
  // With capacity 0 the backing array grows by doubling from 4: 5 items need 8 slots, 17 need 32.
  // An empty list gets no slots. A larger stated capacity is kept (3 items, capacity 10, gives
  // 10), while one too small for the items does not limit them (3 items, capacity 2, gives 4).
  const std::vector<Case> cases = {{0, 0, 0}, {1, 0, 4}, {4, 0, 4}, {5, 0, 8}, {9, 0, 16}, {17, 0, 32}, {3, 10, 10}, {3, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items, capacity " + std::to_string(c.capacity));
    nrbf::List<std::int32_t> list;
    list.items.assign(c.items, 7);
    list.capacity = c.capacity;
    const auto graph = nrbf::to_graph(list);
    const auto* items = graph.array_at(graph.class_at(graph.root)->members[0]);
    EXPECT_EQ(items->size(), c.backing);
    const auto again = nrbf::from_graph<nrbf::List<std::int32_t>>(graph);
    // Spare slots must not come back as items: 5 items stored in 8 slots read as 5.
    EXPECT_EQ(again.items, list.items);
    EXPECT_EQ(static_cast<std::size_t>(again.capacity), c.backing);
    // The version written equals the item count, as if each item had been added by one call.
    EXPECT_EQ(again.version, static_cast<std::int32_t>(c.items));
  }
}

TEST(Binding, MembersAreMatchedByNameAndMissingOnesKeepTheirDefault) {
  Stream s;
  s.header(1).library(2, std::string(sample::kGameLibrary));
  // The stream's order differs from the record's, it has an extra colour, and it lacks the Int32
  // field, which stays 0. The member values follow in declared order: the enum as a nested class
  // holding 2, then the two strings.
  s.class_with_types(1, "Workshop.Part", {"kind", "colour", "name"}, {cls("Workshop.Part+Kind", 2), str(), str()}, 2);
  s.class_with_types(-3, "Workshop.Part+Kind", {"value__"}, {prim(PrimitiveType::Int32)}, 2).i32(2);
  s.string(4, "red").string(5, "Wheel").end();
  const auto part = nrbf::deserialize<sample::Part>(s.bytes());
  EXPECT_EQ(part, (sample::Part{"Wheel", 0, sample::Kind::Wheel}));
}

TEST(Binding, AGraphOfAnotherShapeIsRefusedWithThePath) {
  EXPECT_THROW(
      {
        try {
          nrbf::deserialize<sample::Customer>(nrbf::serialize(sample::Part{"Hood", 1, sample::Kind::Body}));
        } catch (const nrbf::BindError& error) {
          EXPECT_STREQ(error.what(), "root: an object of Workshop.Part where Customer is expected");
          // Rethrown so that EXPECT_THROW still sees the exception after the message has been
          // checked.
          throw;
        }
      },
      nrbf::BindError);

  auto graph = nrbf::to_graph(sample::make_garage());
  auto& garage = std::get<nrbf::ClassNode>(graph.nodes[std::get<nrbf::Ref>(graph.root).node].body);
  const auto owner = std::get<nrbf::Ref>(garage.members[6]).node;
  // Replaces the owner's name, normally a reference to a string, with a bare Int32. The fault sits
  // one object below the root, so the message must give the path owner.name.
  std::get<nrbf::ClassNode>(graph.nodes[owner].body).members[0] = std::int32_t{5};
  try {
    nrbf::from_graph<sample::Garage>(graph);
    // Without this, a successful read would skip the catch block and the test would pass.
    ADD_FAILURE() << "was read";
  } catch (const nrbf::BindError& error) {
    EXPECT_STREQ(error.what(), "owner.name: string expected, found a Int32");
  }
}

struct Link {
  std::int32_t value = 0;
  std::shared_ptr<Link> next;
  std::optional<std::vector<Link>> copies;  // plain values: a cycle through them cannot be read
  static constexpr auto nrbf_layout() {
    return nrbf::record<Link>("Link", "Tests", nrbf::field("value", &Link::value), nrbf::field("next", &Link::next),
                              nrbf::field("copies", &Link::copies));
  }
};

struct Notes {
  std::vector<std::string> notes;
  static constexpr auto nrbf_layout() { return nrbf::record<Notes>("Notes", "Tests", nrbf::field("notes", &Notes::notes)); }
};

TEST(Binding, CyclesCloseThroughSharedPointersAndAreRefusedThroughValues) {
  // Two links that point at each other: 1 to 2 and back to 1.
  auto first = std::make_shared<Link>(Link{1, nullptr, std::nullopt});
  first->next = std::make_shared<Link>(Link{2, first, std::nullopt});
  const auto bytes = nrbf::serialize(first);
  // Breaks the cycle once the bytes are taken; otherwise the two shared pointers would keep each
  // other alive and leak.
  first->next->next.reset();

  auto read = nrbf::deserialize<std::shared_ptr<Link>>(bytes);
  ASSERT_TRUE(read && read->next);
  EXPECT_EQ(read->next->value, 2);
  // Compares pointers: the second link must lead back to the very object that was returned.
  EXPECT_EQ(read->next->next, read);
  read->next->next.reset();

  // A stream whose copies array holds the object itself: read as values, it never ends.
  Stream s;
  s.header(1).library(2, "Tests");
  s.class_with_types(1, "Link", {"value", "next", "copies"}, {prim(PrimitiveType::Int32), cls("Link", 2), cls("Link[]", 2)}, 2);
  // Object 1 has value 1, no next, and copies in array 3, whose single element refers back to
  // object 1. Building that element by value would need another copy of object 1, and so on, so it
  // must end in a BindError.
  s.i32(1).null().ref(3).binary_array(3, nrbf::BinaryArrayType::Single, {1}, {}, cls("Link", 2)).ref(1).end();
  EXPECT_THROW(nrbf::deserialize<Link>(s.bytes()), nrbf::BindError);
}

// Read as values, each reference to an object is a copy of it: a small stream of references to
// references would make copies without end, and is refused instead.
TEST(Binding, ObjectsReferencedAgainAndAgainAreRefusedBeforeTheyFillMemory) {
  constexpr std::int32_t kFanOut = 200;
  constexpr std::int32_t kLevels = 5;  // kFanOut^kLevels copies of the last object
  Stream links;
  links.header(1).library(2, "Tests");
  links.class_with_types(1, "Link", {"value", "next", "copies"}, {prim(PrimitiveType::Int32), cls("Link", 2), cls("Link[]", 2)}, 2);
  links.i32(0).null().ref(100);
  for (std::int32_t level = 0; level < kLevels; ++level) {
    const std::int32_t array = 100 + 2 * level;
    links.binary_array(array, nrbf::BinaryArrayType::Single, {kFanOut}, {}, cls("Link", 2));
    for (std::int32_t i = 0; i < kFanOut; ++i) links.ref(array + 1);
    links.class_with_id(array + 1, 1).i32(level + 1).null();
    if (level + 1 < kLevels) links.ref(array + 2);
    else links.null();
  }
  const auto refused = [](const std::vector<std::uint8_t>& bytes, auto record) {
    try {
      (void)nrbf::deserialize<decltype(record)>(bytes);
      return std::string("read");
    } catch (const nrbf::BindError& error) {
      return std::string(error.what());
    }
  };
  EXPECT_NE(refused(links.end().bytes(), Link{}).find("referenced again and again"), std::string::npos);

  // One long text, referenced from every element of a string list.
  Stream texts;
  texts.header(1).library(2, "Tests");
  texts.class_with_types(1, "Notes", {"notes"}, {str_array()}, 2).ref(2).string_array(2, 100'000);
  texts.string(3, std::string(1 << 20, 'x'));
  for (int i = 1; i < 100'000; ++i) texts.ref(3);
  EXPECT_NE(refused(texts.end().bytes(), Notes{}).find("referenced again and again"), std::string::npos);

  // Sharing within reason is read: the same text in every slot of a short list.
  Stream few;
  few.header(1).library(2, "Tests");
  few.class_with_types(1, "Notes", {"notes"}, {str_array()}, 2).ref(2).string_array(2, 50);
  few.string(3, std::string(1 << 20, 'x'));
  for (int i = 1; i < 50; ++i) few.ref(3);
  const Notes read = nrbf::deserialize<Notes>(few.end().bytes());
  ASSERT_EQ(read.notes.size(), 50u);
  EXPECT_EQ(read.notes[49].size(), std::size_t{1} << 20);
}


// A type that knows nothing of streams, declared from outside: its layout is a free function,
// an empty string member is written as null, and an enum refuses values it does not define.
namespace outside {
enum class Colour : std::int32_t { Red, Green };
struct Paint {
  std::string code;
  std::string note;  // empty means unset
  Colour colour = Colour::Red;
  friend bool operator==(const Paint&, const Paint&) = default;
};
// The 2 is the number of defined values, Red 0 and Green 1, and it reappears in the error for
// value 5.
constexpr nrbf::EnumName nrbf_enum(Colour) { return {"Paint+Colour", sample::kGameLibrary, 2}; }
// The type_tag<Paint> parameter makes this namespace an associated one, so argument-dependent
// lookup finds the layout from inside the library.
constexpr auto nrbf_layout(nrbf::type_tag<Paint>) {
  return nrbf::record<Paint>("Paint", sample::kGameLibrary, nrbf::field("code", &Paint::code),
                             nrbf::field_as<nrbf::EmptyAsNull>("note", &Paint::note), nrbf::field("colour", &Paint::colour));
}
}  // namespace outside

TEST(Binding, LayoutsDeclaredOutsideATypeWithNullForEmptyAndCheckedEnums) {
  const outside::Paint paint{"", "", outside::Colour::Green};
  const auto bytes = nrbf::serialize(paint);
  const auto graph = nrbf::read(bytes).graph;
  const auto* object = graph.class_at(graph.root);
  ASSERT_NE(object, nullptr);
  EXPECT_NE(graph.string_at(object->members[0]), nullptr) << "a plain string member stays an empty string";
  EXPECT_TRUE(std::holds_alternative<nrbf::Null>(object->members[1])) << "the unset note is null";
  EXPECT_EQ(nrbf::deserialize<outside::Paint>(bytes), paint);

  // Changed in a copy, because object still points into graph. Node indices are the same in both,
  // so the reference taken from object finds the enum's node in wrong.
  nrbf::Graph wrong = graph;
  auto& colour = std::get<nrbf::ClassNode>(wrong.nodes[std::get<nrbf::Ref>(object->members[2]).node].body);
  colour.members[0] = nrbf::Value(std::int32_t{5});
  try {
    (void)nrbf::from_graph<outside::Paint>(wrong);
    ADD_FAILURE() << "an undefined enum value was accepted";
  } catch (const nrbf::BindError& e) {
    EXPECT_NE(std::string(e.what()).find("colour"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("value 5 is not one of the 2 values of Paint+Colour"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// serialize() keeps its builder between calls: each call must still start from nothing, after a
// larger graph, after a smaller one and after one that failed half-way.
TEST(Binding, EachSerializeStartsAfreshWhateverWasWrittenBefore) {
  const auto alone = [](const auto& record) { return nrbf::write(nrbf::to_graph(record)); };
  sample::Garage large = sample::make_garage();
  for (std::int32_t i = 0; i < 5000; ++i) large.parts.push_back({"Spare " + std::to_string(i), i, sample::Kind::Wheel});
  auto deep = std::make_shared<Link>();
  for (std::int32_t i = 0; i < 300; ++i) deep = std::make_shared<Link>(Link{i, deep, std::nullopt});

  const auto save = alone(sample::make_save());
  const auto garage = alone(sample::make_garage());
  const auto large_bytes = alone(large);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(nrbf::serialize(large), large_bytes);
    // Fresh records, likely where the last ones were: a shared object must not be taken for one already written.
    EXPECT_EQ(nrbf::serialize(sample::make_save()), save);
    EXPECT_THROW((void)nrbf::serialize(deep), nrbf::BindError);
    EXPECT_EQ(nrbf::serialize(sample::make_garage()), garage);
  }
}

TEST(Arena, HandsOutAlignedDisjointMemoryAndKeepsItsBlocksWhenRewound) {
  nrbf::Arena arena(256);
  std::vector<std::pair<std::byte*, std::size_t>> given;
  std::size_t first_round = 0;
  const std::size_t sizes[] = {1, 24, 200, 7, 1000, 16, 3, 4096};
  const std::size_t alignments[] = {1, 8, 16, 64};
  for (int round = 0; round < 2; ++round) {
    given.clear();
    for (const std::size_t size : sizes) {
      for (const std::size_t alignment : alignments) {
        auto* at = static_cast<std::byte*>(arena.allocate(size, alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u);
        std::memset(at, round, size);
        given.emplace_back(at, size);
      }
    }
    std::sort(given.begin(), given.end());
    for (std::size_t i = 1; i < given.size(); ++i) EXPECT_LE(given[i - 1].first + given[i - 1].second, given[i].first);
    if (round == 0) first_round = arena.capacity();
    EXPECT_EQ(arena.capacity(), first_round) << "the same requests after a rewind fit in the blocks kept";
    arena.rewind();
  }
}

}  // namespace
