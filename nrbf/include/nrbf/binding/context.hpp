// What the binding codecs share while they turn C++ records into a Graph (GraphBuilder) and
// back (GraphView): the .NET names of types, class metadata declared once per class, string
// and shared-object identity, nesting limits and error paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/arena.hpp"
#include "nrbf/errors.hpp"
#include "nrbf/graph.hpp"

namespace nrbf {

// The .NET type a C++ type stands for, as member metadata and generic type names need it.
struct DotNetType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string name;                               // full name: "System.Int32", "Gantry.CarPart+PartType", "Foo[]"
  std::string library;                            // assembly name; empty for the core library
  bool array = false;                             // an array type (its arrays are jagged)

  // "name, assembly" as a generic type argument spells it.
  std::string qualified_name() const;
};

inline constexpr std::size_t kMaxBindingDepth = 256;

// A small number for each C++ type the binding meets, so that what the builder and the view keep
// per type is found by index, not by hashing the type's name for every object.
using TypeSlot = std::size_t;
TypeSlot new_type_slot();
template <class T>
TypeSlot type_slot() {
  static const TypeSlot slot = new_type_slot();
  return slot;
}

class GraphBuilder {
 public:
  // Records hold many small objects: starting with room for a few thousand saves the node list
  // from being moved again and again while it is small.
  GraphBuilder();
  static constexpr std::size_t kStartingNodes = 4096;

  Graph& graph() { return graph_; }
  Graph take() { return std::move(graph_); }
  // Empty again, keeping the node list's and the storage's memory for the next graph while they
  // hold no more than `kept_bytes`.
  void reset(std::size_t kept_bytes);

  MemberType member_type(const DotNetType& type);
  std::optional<ClassIndex> find_class(TypeSlot key) const;
  // Declares the class of a C++ type with these members (once; later calls return it).
  ClassIndex class_of(TypeSlot key, const DotNetType& type, const std::vector<std::string>& member_names,
                      const std::vector<DotNetType>& member_types);
  NodeIndex new_node();
  // An empty member list on the graph's own storage.
  ValueList member_list() { return ValueList(graph_.members_resource()); }
  // Strings are shared by value: equal texts are one string object, written once.
  Value string(std::string_view text);
  // The zero-length array that every empty list of one element type shares, as the platform's
  // lists share one static empty array.
  Value empty_array(const DotNetType& array_type, const DotNetType& element_type);

  std::optional<NodeIndex> shared(const void* address) const;
  void remember(const void* address, NodeIndex node) { shared_.emplace(address, node); }

  void enter();
  void leave() { --depth_; }

 private:
  LibraryIndex library(std::string_view name);

  Graph graph_;
  std::shared_ptr<Arena> storage_;
  std::unordered_map<std::string, LibraryIndex> libraries_;
  std::vector<std::optional<ClassIndex>> classes_;  // by type slot
  // The string objects made so far, found by their text: an open-addressed table of the hash
  // and the node, so that a string costs no copy of its text as a key and no allocation of its own.
  struct StringSlot {
    std::size_t hash = 0;
    NodeIndex node = kNoNode;
  };
  static constexpr NodeIndex kNoNode = 0xFFFF'FFFFu;
  void grow_strings();
  std::vector<StringSlot> strings_;
  std::size_t string_count_ = 0;
  std::unordered_map<std::string, NodeIndex> empty_arrays_;
  std::unordered_map<const void*, NodeIndex> shared_;
  std::size_t depth_ = 0;
};

class GraphView {
 public:
  explicit GraphView(const Graph& graph) : graph_(graph) {}
  const Graph& graph() const { return graph_; }

  [[noreturn]] void fail(const std::string& reason) const;

  using MemberSlots = std::vector<std::optional<std::size_t>>;
  struct Bound {
    const ClassNode& object;
    // Where each of the record's members sits in the object's class (nullopt: absent).
    const MemberSlots& slots;
  };
  // The object a value must refer to, of the class named, and where the record's members `names`
  // sit in it; fails otherwise. `key` stands for the record's C++ type.
  Bound object(const Value& value, TypeSlot key, std::string_view class_name, const std::vector<std::string_view>& names);
  const ArrayNode& array(const Value& value) const;

  // Objects read through shared pointers, so that one object in the stream is one in memory.
  std::shared_ptr<void> shared(NodeIndex node, std::type_index type) const;
  void remember(NodeIndex node, std::type_index type, std::shared_ptr<void> object);

  void enter(std::string_view member);
  void leave();

  // Counts the bytes of records and text made from the graph. An object referenced many times is
  // read as a copy each time, so a hostile stream of references to references could make far
  // more than it holds; past a multiple of the graph's own size, reading is refused.
  void charge(std::size_t bytes) {
    copied_ += bytes;
    if (copied_ > allowance_) [[unlikely]] check_allowance();
  }

 private:
  void check_allowance();

  struct SlotKey {
    TypeSlot type;
    ClassIndex cls;
    bool operator==(const SlotKey&) const = default;
  };
  struct SlotKeyHash {
    std::size_t operator()(const SlotKey& key) const { return key.type * 0x9E37'79B9'7F4A'7C15ull ^ key.cls; }
  };

  // The class a record's type met last and its slots, so that a run of objects of one class
  // costs neither a hash look-up nor a comparison of names each.
  struct LastClass {
    ClassIndex cls = 0;
    const MemberSlots* slots = nullptr;
  };

  const Graph& graph_;
  std::unordered_map<SlotKey, MemberSlots, SlotKeyHash> slots_;
  std::vector<LastClass> last_;  // by type slot
  std::unordered_map<NodeIndex, std::pair<std::type_index, std::shared_ptr<void>>> shared_;
  std::vector<std::string_view> path_;
  std::size_t copied_ = 0;
  // Until it is passed, the graph's size is not looked at; then it sets the allowance for good.
  std::size_t allowance_ = kCopyAllowance;
  bool allowance_sized_ = false;

 public:
  static constexpr std::size_t kCopyAllowance = std::size_t{64} << 20;
  // Past the first kCopyAllowance, records may take this many times what the graph holds.
  static constexpr std::size_t kCopiesPerGraphByte = 8;
};

// Brackets one level of nesting in a builder or a view.
template <class Context>
class Nested {
 public:
  explicit Nested(Context& context) : context_(context) { context_.enter(); }
  Nested(Context& context, std::string_view member) : context_(context) { context_.enter(member); }
  ~Nested() { context_.leave(); }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  Context& context_;
};

}  // namespace nrbf
