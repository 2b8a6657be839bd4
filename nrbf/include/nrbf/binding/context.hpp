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
  Graph& graph() { return graph_; }
  Graph take() { return std::move(graph_); }

  MemberType member_type(const DotNetType& type);
  std::optional<ClassIndex> find_class(TypeSlot key) const;
  // Declares the class of a C++ type with these members (once; later calls return it).
  ClassIndex class_of(TypeSlot key, const DotNetType& type, const std::vector<std::string>& member_names,
                      const std::vector<DotNetType>& member_types);
  NodeIndex new_node();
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
  std::unordered_map<std::string, LibraryIndex> libraries_;
  std::vector<std::optional<ClassIndex>> classes_;  // by type slot
  // Looked up by the text itself, so that a string met again costs no copy of its key.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, NodeIndex, TextHash, std::equal_to<>> strings_;
  std::unordered_map<std::string, NodeIndex> empty_arrays_;
  std::unordered_map<const void*, NodeIndex> shared_;
  std::size_t depth_ = 0;
};

class GraphView {
 public:
  explicit GraphView(const Graph& graph) : graph_(graph) {}
  const Graph& graph() const { return graph_; }

  [[noreturn]] void fail(const std::string& reason) const;

  // The object a value must refer to, of the class named; fails otherwise.
  const ClassNode& object(const Value& value, std::string_view class_name) const;
  const ArrayNode& array(const Value& value) const;
  // Where each of a record's members sits in a class read from the stream (nullopt: absent).
  const std::vector<std::optional<std::size_t>>& member_slots(TypeSlot key, ClassIndex cls,
                                                               const std::vector<std::string_view>& names);

  // Objects read through shared pointers, so that one object in the stream is one in memory.
  std::shared_ptr<void> shared(NodeIndex node, std::type_index type) const;
  void remember(NodeIndex node, std::type_index type, std::shared_ptr<void> object);

  void enter(std::string_view member);
  void leave();

 private:
  struct SlotKey {
    TypeSlot type;
    ClassIndex cls;
    bool operator==(const SlotKey&) const = default;
  };
  struct SlotKeyHash {
    std::size_t operator()(const SlotKey& key) const { return key.type * 0x9E37'79B9'7F4A'7C15ull ^ key.cls; }
  };

  const Graph& graph_;
  std::unordered_map<SlotKey, std::vector<std::optional<std::size_t>>, SlotKeyHash> slots_;
  std::unordered_map<NodeIndex, std::pair<std::type_index, std::shared_ptr<void>>> shared_;
  std::vector<std::string_view> path_;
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
