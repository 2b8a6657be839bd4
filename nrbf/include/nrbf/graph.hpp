// The object graph a stream carries, without any knowledge of what the classes mean: classes
// are names with member lists, objects are member values, arrays are element lists. The reader
// produces it, the writer consumes it, and the binding layer maps C++ records onto it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "nrbf/member_list.hpp"
#include "nrbf/types.hpp"

namespace nrbf {

using NodeIndex = std::uint32_t;
using ClassIndex = std::uint32_t;
using LibraryIndex = std::uint32_t;

struct Null {
  friend constexpr bool operator==(Null, Null) = default;
};

// A reference to an object of the graph (a string, a class instance or an array).
struct Ref {
  NodeIndex node = 0;
  friend constexpr bool operator==(Ref, Ref) = default;
};

// A member or element value. The alternatives between Null and Ref are the primitive types
// in the order of their type codes (Boolean = 1 ... UInt64 = 16, without the unused 4).
using Value = std::variant<Null, bool, std::uint8_t, char16_t, Decimal, double, std::int16_t, std::int32_t,
                           std::int64_t, std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t,
                           std::uint64_t, Ref>;

// Elements of an array of a primitive type, stored compactly. Same order as Value without
// Null and Ref.
using PrimitiveItems =
    std::variant<std::vector<bool>, std::vector<std::uint8_t>, std::vector<char16_t>, std::vector<Decimal>,
                 std::vector<double>, std::vector<std::int16_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                 std::vector<std::int8_t>, std::vector<float>, std::vector<TimeSpan>, std::vector<DateTime>,
                 std::vector<std::uint16_t>, std::vector<std::uint32_t>, std::vector<std::uint64_t>>;

// The primitive type of a Value holding a primitive; nullopt for Null and Ref.
std::optional<PrimitiveType> primitive_type_of(const Value& value);
// The primitive type of a PrimitiveItems alternative.
PrimitiveType primitive_type_of(const PrimitiveItems& items);
// An empty PrimitiveItems of the given type (which must be a value primitive).
PrimitiveItems make_primitive_items(PrimitiveType type);

struct Library {
  std::string name;
  std::int32_t id = 0;  // as read; the writer numbers libraries itself
};

// How a member (or an array's elements) is typed in class metadata.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string class_name;                         // SystemClass and Class
  std::optional<LibraryIndex> library;            // Class
};

struct ClassInfo {
  std::string name;
  std::optional<LibraryIndex> library;  // none for the core library's own classes
  std::vector<std::string> member_names;
  std::vector<MemberType> member_types;  // empty when the class was written without types
  bool typed = true;
};

struct StringNode {
  std::string value;  // UTF-8
};

// The member values of one object. A graph read from a stream or built from records takes them
// from its own storage (Graph::storage), so that its many small objects cost no allocation each.
using ValueList = MemberList<Value>;

struct ClassNode {
  ValueList members;  // in the order of ClassInfo::member_names
  ClassIndex cls = 0;
  // An instance of a value type (enum, struct): written inline where a typed member holds it,
  // with a negative id. A reader recognises it by its negative id.
  bool value_type = false;
};

struct ArrayNode {
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths{0};  // one per dimension
  std::vector<std::int32_t> lower_bounds;  // empty, or one per dimension
  MemberType element;
  // Row-major elements; PrimitiveItems exactly when the element type is Primitive.
  std::variant<std::vector<Value>, PrimitiveItems> items;

  std::size_t size() const;
  bool has_offsets() const;
};

// An array held on the heap: arrays are few and take much to describe, objects are many and
// small, so a node is only as large as an object needs.
class ArrayBox {
 public:
  ArrayBox(ArrayNode array) : array_(std::make_unique<ArrayNode>(std::move(array))) {}
  ArrayBox(const ArrayBox& other) : array_(std::make_unique<ArrayNode>(*other.array_)) {}
  ArrayBox(ArrayBox&&) noexcept = default;
  ArrayBox& operator=(const ArrayBox& other) {
    if (this != &other) array_ = std::make_unique<ArrayNode>(*other.array_);
    return *this;
  }
  ArrayBox& operator=(ArrayBox&&) noexcept = default;

  ArrayNode* get() const { return array_.get(); }

 private:
  std::unique_ptr<ArrayNode> array_;  // never null, except once moved from
};

struct Node {
  std::int32_t id = 0;  // as read; zero for nodes built in memory
  // monostate: not yet defined. An ArrayNode assigned to it is boxed.
  std::variant<std::monostate, StringNode, ClassNode, ArrayBox> body;

  const ArrayNode* array() const {
    const auto* box = std::get_if<ArrayBox>(&body);
    return box ? box->get() : nullptr;
  }
  ArrayNode* array() {
    auto* box = std::get_if<ArrayBox>(&body);
    return box ? box->get() : nullptr;
  }
};

struct Graph {
  // Where the members of the nodes come from when the graph was read or built in one go; null
  // for graphs put together by hand (their members use the heap). Declared first, so that it
  // outlives the nodes; a copy of the graph copies the members onto the heap.
  std::shared_ptr<std::pmr::memory_resource> storage;
  std::vector<Library> libraries;
  std::vector<ClassInfo> classes;
  std::vector<Node> nodes;
  Value root;

  Graph() = default;
  Graph(const Graph& other);
  Graph(Graph&&) noexcept = default;
  // By swapping, so that the nodes given up are gone before the storage they live in.
  Graph& operator=(const Graph& other);
  Graph& operator=(Graph&& other) noexcept;
  ~Graph() = default;

  // The storage for member values: the graph's own (made on first use) or the heap.
  std::pmr::memory_resource* members_resource();

  const Node& node(Ref ref) const { return nodes.at(ref.node); }
  const std::string* string_at(const Value& value) const;  // the string a value refers to, if any
  const ClassNode* class_at(const Value& value) const;
  const ArrayNode* array_at(const Value& value) const;
  // Index of a member by name in a class, if present.
  std::optional<std::size_t> member_index(ClassIndex cls, std::string_view name) const;
};

// What reading a stream gives: the graph plus what the stream said about itself.
struct Document {
  Graph graph;
  std::int32_t root_id = 0;
  std::int32_t header_id = 0;
  std::size_t size = 0;        // bytes given to the reader
  std::size_t stream_end = 0;  // offset just after MessageEnd
  std::vector<std::string> warnings;
};

}  // namespace nrbf
