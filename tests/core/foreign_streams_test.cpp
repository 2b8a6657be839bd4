// Save files written by other MS-NRBF writers than ours: the format leaves object ids, the order
// of records, the record kinds for metadata and nulls, list capacities and library records to the
// writer, so the game must read any valid stream of a saved game to the same records. The
// streams are laid out by a small writer of its own below, each case one way of laying out the
// same saved game; damaged ones must be refused with a reason.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <map>

#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"
#include "save/save_codec.h"
#include "tests/core/mono/sample_save.h"
#include "tests/nrbf/stream_builder.hpp"

namespace wrenchly::testing {
namespace {

using nrbf::ClassNode;
using nrbf::MemberType;
using nrbf::NodeIndex;
using nrbf::Value;

// Where objects other objects refer to are written.
enum class Placement {
  Queued,           // after their referrer, at the top level (forward references, as the platform does)
  InPlace,          // nested inside their first referrer
  ReferencedFirst,  // before their referrer, at the top level (backward references)
};

// How the null slots of an array are written.
enum class NullRuns {
  Platform,       // ObjectNull for one, ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond
  EachAlone,      // one ObjectNull per slot
  Always256,      // ObjectNullMultiple256 for every run, even of one, cut at 255
  AlwaysMultiple  // ObjectNullMultiple for every run
};

struct Layout {
  const char* name;
  Placement placement = Placement::Queued;
  int32_t firstId = 1;      // ids are given in the order objects are met
  int32_t idStep = 1;
  int32_t firstValueId = -1;  // inline value types count down from here
  int32_t libraryId = 2;
  bool librariesFirst = false;  // every library right after the header, not before its first use
  bool strayLibrary = false;    // a library nothing uses, in front of the first nested record
  bool typed = true;            // ClassWithMembersAndTypes, or ClassWithMembers with typed values
  bool reuseMetadata = true;    // ClassWithId for later objects of a class
  NullRuns nulls = NullRuns::Platform;
  int32_t spareSlots = 0;  // extra null slots in every list's _items
  int32_t version = -1;    // every list's _version; -1 keeps the graph's
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

constexpr std::string_view kListClass = "System.Collections.Generic.List`1";

// Writes a graph (as read from one of our streams) the way `layout` says.
class ForeignWriter {
 public:
  ForeignWriter(const nrbf::Graph& graph, const Layout& layout)
      : graph_(graph),
        layout_(layout),
        ids_(graph.nodes.size(), 0),
        claimed_(graph.nodes.size(), false),
        libraryWritten_(graph.libraries.size(), false),
        nextId_(layout.firstId),
        nextValueId_(layout.firstValueId) {
    for (const nrbf::Node& node : graph.nodes)
      if (const auto* object = std::get_if<ClassNode>(&node.body); object && IsList(*object))
        if (const auto* items = std::get_if<nrbf::Ref>(&object->members[0])) spare_[items->node] = layout.spareSlots;
  }

  std::vector<uint8_t> Write() {
    const NodeIndex root = std::get<nrbf::Ref>(graph_.root).node;
    out_.header(IdOf(root));
    if (layout_.librariesFirst)
      for (nrbf::LibraryIndex i = 0; i < graph_.libraries.size(); ++i) Library(i);
    switch (layout_.placement) {
      case Placement::Queued:
        claimed_[root] = true;
        queue_.push_back(root);
        while (!queue_.empty()) {
          const NodeIndex next = queue_.front();
          queue_.pop_front();
          Record(next);
        }
        break;
      case Placement::InPlace:
        claimed_[root] = true;
        Record(root);
        break;
      case Placement::ReferencedFirst: Prewrite(root); break;
    }
    out_.end();
    return out_.bytes();
  }

 private:
  bool IsList(const ClassNode& object) const { return graph_.classes[object.cls].name.starts_with(kListClass); }

  int32_t IdOf(NodeIndex node) {
    if (ids_[node] == 0) {
      ids_[node] = nextId_;
      nextId_ += layout_.idStep;
    }
    return ids_[node];
  }

  int32_t LibraryId(nrbf::LibraryIndex library) const { return layout_.libraryId + static_cast<int32_t>(library); }
  void Library(nrbf::LibraryIndex library) {
    if (libraryWritten_[library]) return;
    libraryWritten_[library] = true;
    out_.library(LibraryId(library), graph_.libraries[library].name);
  }
  void LibraryOf(const MemberType& type) {
    if (type.library) Library(*type.library);
  }

  nrbf_test::TypeSpec Spec(const MemberType& type) {
    LibraryOf(type);
    return {type.binary, type.primitive, type.class_name, type.library ? LibraryId(*type.library) : 0};
  }

  // Every object a node refers to, looking through inline value types.
  void Children(const Value& value, const std::function<void(NodeIndex)>& visit) const {
    const auto* ref = std::get_if<nrbf::Ref>(&value);
    if (!ref) return;
    const auto* object = std::get_if<ClassNode>(&graph_.nodes[ref->node].body);
    if (!object || !object->value_type) return visit(ref->node);
    for (const Value& member : object->members) Children(member, visit);
  }

  // The objects a node refers to go first, then the node: every reference looks back.
  void Prewrite(NodeIndex node) {
    if (claimed_[node]) return;
    claimed_[node] = true;
    const auto& body = graph_.nodes[node].body;
    auto visit = [this](NodeIndex child) { Prewrite(child); };
    if (const auto* object = std::get_if<ClassNode>(&body))
      for (const Value& member : object->members) Children(member, visit);
    if (const nrbf::ArrayNode* array = graph_.nodes[node].array())
      for (const Value& item : std::get<std::vector<Value>>(array->items)) Children(item, visit);
    Record(node);
  }

  // The record of an object where it stands.
  void Record(NodeIndex node) {
    const auto& body = graph_.nodes[node].body;
    if (const auto* text = std::get_if<nrbf::StringNode>(&body)) {
      out_.string(IdOf(node), text->value);
    } else if (const auto* object = std::get_if<ClassNode>(&body)) {
      Class(*object, object->value_type ? nextValueId_-- : IdOf(node));
    } else {
      Array(*graph_.nodes[node].array(), node);
    }
  }

  void Class(const ClassNode& object, int32_t id) {
    const nrbf::ClassInfo& cls = graph_.classes[object.cls];
    if (cls.library) Library(*cls.library);
    const auto metadata = metadata_.find(object.cls);
    if (layout_.reuseMetadata && metadata != metadata_.end()) {
      out_.class_with_id(id, metadata->second);
    } else {
      metadata_.try_emplace(object.cls, id);
      if (layout_.typed) {
        std::vector<nrbf_test::TypeSpec> types;
        for (const MemberType& type : cls.member_types) types.push_back(Spec(type));
        if (cls.library)
          out_.class_with_types(id, cls.name, cls.member_names, types, LibraryId(*cls.library));
        else
          out_.system_class_with_types(id, cls.name, cls.member_names, types);
      } else if (cls.library) {
        out_.class_untyped(id, cls.name, cls.member_names, LibraryId(*cls.library));
      } else {
        out_.system_class_untyped(id, cls.name, cls.member_names);
      }
    }
    for (size_t i = 0; i < object.members.size(); ++i) {
      Value value = object.members[i];
      if (IsList(object) && cls.member_names[i] == "_version" && layout_.version >= 0) value = layout_.version;
      // A typed primitive member is its bare value; untyped, it says its type.
      if (layout_.typed && cls.member_types[i].binary == nrbf::BinaryType::Primitive)
        Primitive(value);
      else
        Member(value);
    }
  }

  void Array(const nrbf::ArrayNode& array, NodeIndex node) {
    const auto& items = std::get<std::vector<Value>>(array.items);
    const auto spare = spare_.find(node);
    const int32_t length = static_cast<int32_t>(items.size()) + (spare == spare_.end() ? 0 : spare->second);
    switch (array.element.binary) {
      case nrbf::BinaryType::String: out_.string_array(IdOf(node), length); break;
      case nrbf::BinaryType::Object: out_.object_array(IdOf(node), length); break;
      default: {
        const nrbf_test::TypeSpec element = Spec(array.element);
        out_.binary_array(IdOf(node), nrbf::BinaryArrayType::Single, {length}, {}, element);
      }
    }
    size_t nulls = 0;
    auto flush = [&] {
      while (nulls > 0) {
        size_t run = nulls;
        if (layout_.nulls == NullRuns::EachAlone) run = 1;
        if (layout_.nulls == NullRuns::Always256) run = std::min<size_t>(nulls, 255);
        if (layout_.nulls == NullRuns::AlwaysMultiple || (layout_.nulls == NullRuns::Platform && run > 255))
          out_.nulls(static_cast<int32_t>(run));
        else if (layout_.nulls == NullRuns::Always256 || (layout_.nulls == NullRuns::Platform && run > 1))
          out_.nulls256(static_cast<uint8_t>(run));
        else
          out_.null();
        nulls -= run;
      }
    };
    for (int32_t i = 0; i < length; ++i) {
      const Value item = static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : Value(nrbf::Null{});
      if (std::holds_alternative<nrbf::Null>(item)) {
        ++nulls;
        continue;
      }
      flush();
      Member(item);
    }
    flush();
  }

  void Member(const Value& value) {
    if (std::holds_alternative<nrbf::Null>(value)) {
      out_.null();
      return;
    }
    const auto* ref = std::get_if<nrbf::Ref>(&value);
    if (!ref) {
      out_.typed(*nrbf::primitive_type_of(value));
      Primitive(value);
      return;
    }
    const NodeIndex node = ref->node;
    const auto& body = graph_.nodes[node].body;
    const auto* object = std::get_if<ClassNode>(&body);
    // Value types always stand inline; strings at their first use, as the platform writes them.
    const bool inPlace = layout_.placement == Placement::InPlace || std::holds_alternative<nrbf::StringNode>(body);
    if (!(object && object->value_type) && (claimed_[node] || !inPlace)) {
      out_.ref(IdOf(node));
      if (!claimed_[node]) {
        claimed_[node] = true;
        queue_.push_back(node);
      }
      return;
    }
    if (layout_.strayLibrary) {
      layout_.strayLibrary = false;
      out_.library(layout_.libraryId + 1000, "Workshop.Tools, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
    claimed_[node] = true;
    Record(node);
  }

  void Primitive(const Value& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
      out_.boolean(*flag);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
      out_.i32(*number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      out_.f32(*real);
    } else if (const auto* date = std::get_if<nrbf::DateTime>(&value)) {
      out_.u64(date->raw);
    } else {
      throw std::logic_error("a primitive the save file does not use");
    }
  }

  const nrbf::Graph& graph_;
  Layout layout_;
  nrbf_test::Stream out_;
  std::vector<int32_t> ids_;
  std::vector<bool> claimed_;  // written, or queued to be
  std::vector<bool> libraryWritten_;
  int32_t nextId_;
  int32_t nextValueId_;
  std::map<nrbf::ClassIndex, int32_t> metadata_;  // class -> id of the object that carries its metadata
  std::map<NodeIndex, int32_t> spare_;             // list backing arrays -> extra null slots
  std::deque<NodeIndex> queue_;
};

// Capacity and modification count only say how a writer stored a list.
template <class T>
void Forget(nrbf::List<T>& list) {
  list.capacity = 0;
  list.version = nrbf::List<T>::kAppended;
}
void ForgetStorage(nrbf::List<CartPartSaveData>& parts) {
  Forget(parts);
  for (CartPartSaveData& part : parts)
    if (part.dependsOnPart) Forget(*part.dependsOnPart);
}
void ForgetStorage(SaveData& save) {
  Forget(save.orders);
  for (OrderSaveData& order : save.orders) {
    ForgetStorage(order._brokenParts);
    Forget(order._breakingsList);
  }
  ForgetStorage(save.carPartsInGarage);
  Forget(save.parking);
  for (ParkingSaveData& place : save.parking) {
    ForgetStorage(place._brokenParts);
    Forget(place._breakingList);
  }
  Forget(save.auctions);
  for (SaveAuc& auction : save.auctions) {
    Forget(auction._auctionSlots);
    for (SaveAucSlot& slot : auction._auctionSlots) Forget(slot._auctionCar._brokenParts);
  }
}

const Layout kLayouts[] = {
    {.name = "the platform's own layout"},
    {.name = "large ids, far apart", .firstId = 1'000'003, .idStep = 7919, .firstValueId = -40'000, .libraryId = 77},
    {.name = "referenced objects first, ids counting down", .placement = Placement::ReferencedFirst, .firstId = 900'000,
     .idStep = -13, .nulls = NullRuns::AlwaysMultiple},
    {.name = "nested in place, libraries first and a stray one",
     .placement = Placement::InPlace,
     .libraryId = 500,
     .librariesFirst = true,
     .strayLibrary = true,
     .nulls = NullRuns::EachAlone,
     .spareSlots = 2},
    {.name = "members without types", .typed = false, .spareSlots = 300, .version = 41},
    {.name = "full metadata for every object", .reuseMetadata = false, .nulls = NullRuns::Always256, .spareSlots = 600},
    {.name = "without types, referenced first",
     .placement = Placement::ReferencedFirst,
     .typed = false,
     .reuseMetadata = false},
};

class ForeignStreams : public ::testing::TestWithParam<Layout> {};

TEST_P(ForeignStreams, ReadToTheSameRecords) {
  const Layout& layout = GetParam();
  const std::vector<uint8_t> ours = EncodeSaveData(sample::MakeSave());
  const std::vector<uint8_t> foreign = ForeignWriter(nrbf::read(ours).graph, layout).Write();

  DecodedSave decoded = DecodeSaveData(foreign);
  ASSERT_TRUE(decoded.data) << decoded.reason;
  EXPECT_TRUE(decoded.warnings.empty());
  SaveData& save = *decoded.data;
  ASSERT_EQ(save.carPartsInGarage.size(), 3u);
  EXPECT_EQ(save.carPartsInGarage.capacity, 4 + layout.spareSlots);
  EXPECT_EQ(save.carPartsInGarage[0].dependsOnPart, save.carPartsInGarage[1].dependsOnPart) << "one shared list";
  // Everything else the records hold shows in the file they write.
  ForgetStorage(save);
  EXPECT_TRUE(EncodeSaveData(save) == ours) << "the records read are not the sample's";
}

// The writer above is sound: in the platform's layout it writes the records ours writes, with
// ids of its own.
TEST(ForeignWriter, InThePlatformsLayoutWritesTheRecordsOursWrites) {
  const std::vector<uint8_t> ours = EncodeSaveData(sample::MakeSave());
  const std::vector<uint8_t> foreign = ForeignWriter(nrbf::read(ours).graph, kLayouts[0]).Write();
  EXPECT_EQ(foreign.size(), ours.size());
  EXPECT_TRUE(nrbf::write(nrbf::read(foreign).graph) == ours);
}

// A case's name as a test name.
std::string TestName(std::string_view text) {
  std::string name;
  for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ForeignStreams, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return TestName(param.param.name); });

// ---- refusals ----

std::vector<uint8_t> WithGraph(const std::function<void(nrbf::Graph&)>& change) {
  nrbf::Graph graph = nrbf::read(EncodeSaveData(sample::MakeSave())).graph;
  change(graph);
  return nrbf::write(graph);
}

// The stored parts' list in a graph of the sample save.
ClassNode& StoredParts(nrbf::Graph& graph) {
  const ClassNode* root = graph.class_at(graph.root);
  const Value& list = root->members[*graph.member_index(root->cls, "carPartsInGarage")];
  return std::get<ClassNode>(graph.nodes[std::get<nrbf::Ref>(list).node].body);
}

struct Refusal {
  const char* name;
  std::function<std::vector<uint8_t>()> stream;
  std::string reason;  // a part of the reason given
};

const Refusal kRefusals[] = {
    {"a root of another class",
     [] {
       nrbf_test::Stream stream;
       stream.header(1).library(2, kGameAssembly);
       stream.class_with_types(1, "ParkingSaveData", {"_reward"}, {nrbf_test::prim(nrbf::PrimitiveType::Int32)}, 2).i32(900);
       return stream.end().bytes();
     },
     "the file holds the class ParkingSaveData, not a saved game (SaveData)"},
    {"a root string", [] { return nrbf_test::Stream().header(1).string(1, "SaveData").end().bytes(); },
     "the file holds a string, not a saved game (SaveData)"},
    {"a status out of range",
     [] {
       SaveData save = sample::MakeSave();
       save.parking[1]._status = static_cast<OrderStatus>(2);
       return EncodeSaveData(save);
     },
     "parking[]._status: value 2 is not one of the 2 values of ParkingPlace+OrderStatus"},
    {"a prerequisite's kind out of range",
     [] {
       SaveData save = sample::MakeSave();
       (*save.carPartsInGarage[0].dependsOnPart)[1].engineparttype = static_cast<CarPart::EnginePartType>(-3);
       return EncodeSaveData(save);
     },
     "carPartsInGarage[].dependsOnPart[].engineparttype: value -3 is not one of the 25 values of "
     "Gantry.CarPart+EnginePartType"},
    {"_size larger than _items",
     [] { return WithGraph([](nrbf::Graph& graph) { StoredParts(graph).members[1] = int32_t{5}; }); },
     "carPartsInGarage: _size 5 does not fit _items of 4"},
    {"a negative _size",
     [] { return WithGraph([](nrbf::Graph& graph) { StoredParts(graph).members[1] = int32_t{-1}; }); },
     "carPartsInGarage: _size -1 does not fit _items of 4"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedStreams : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedStreams, AreRefusedWithAReason) {
  const DecodedSave decoded = DecodeSaveData(GetParam().stream());
  EXPECT_FALSE(decoded.data);
  EXPECT_NE(decoded.reason.find(GetParam().reason), std::string::npos) << decoded.reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStreams, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return TestName(param.param.name); });

}  // namespace
}  // namespace wrenchly::testing
