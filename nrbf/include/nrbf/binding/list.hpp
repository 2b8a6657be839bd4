// The platform's generic list, System.Collections.Generic.List`1, as save files carry it:
// members _items (the backing array: its length is the capacity, slots past the size hold
// defaults), _size and _version (a modification counter readers ignore).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "nrbf/binding/codecs.hpp"

namespace nrbf {

template <class T>
struct List {
  static constexpr std::int32_t kAppended = -1;

  std::vector<T> items;
  // Length of the backing array. When the items outgrow it, it grows as the platform's does:
  // 0 -> 4 -> 8 -> 16 ..., so the default gives what appending to a new list gives.
  std::int32_t capacity = 0;
  // kAppended: one modification per item, as appending to a new list gives.
  std::int32_t version = kAppended;

  List() = default;
  List(std::initializer_list<T> init) : items(init) {}

  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  void push_back(T item) { items.push_back(std::move(item)); }
  T& operator[](std::size_t i) { return items[i]; }
  const T& operator[](std::size_t i) const { return items[i]; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  std::size_t backing_length() const {
    std::size_t length = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    while (length < items.size()) length = length == 0 ? 4 : length * 2;
    return length;
  }
  std::int32_t written_version() const { return version == kAppended ? static_cast<std::int32_t>(items.size()) : version; }

  // Lists compare by their items; capacity and version only record how the platform stored them.
  friend bool operator==(const List& a, const List& b) { return a.items == b.items; }
};

template <class T>
struct Codec<List<T>> {
  static constexpr bool kValueType = false;

  static DotNetType type() {
    return {BinaryType::SystemClass, PrimitiveType::Null,
            "System.Collections.Generic.List`1[[" + Codec<T>::type().qualified_name() + "]]", {}, false};
  }

  static void build(GraphBuilder& builder, const List<T>& list, NodeIndex into) {
    Nested<GraphBuilder> nested(builder);
    const ClassIndex cls = binding_detail::class_index<List<T>>(builder, [] {
      return binding_detail::ClassShape{
          type(), {"_items", "_size", "_version"}, {Codec<std::vector<T>>::type(), Codec<std::int32_t>::type(), Codec<std::int32_t>::type()}};
    });
    const std::size_t length = list.backing_length();
    Value items;
    if (length == 0) {
      items = builder.empty_array(Codec<std::vector<T>>::type(), Codec<T>::type());
    } else {
      const NodeIndex node = builder.new_node();
      binding_detail::build_array(builder, list.items, length, node);
      items = Ref{node};
    }
    ValueList members = builder.member_list();
    members.reserve(3);
    members.push_back(items);
    members.emplace_back(static_cast<std::int32_t>(list.size()));
    members.emplace_back(list.written_version());
    builder.graph().nodes[into].body = ClassNode{std::move(members), cls, false};
  }

  static Value write(GraphBuilder& builder, const List<T>& list) {
    const NodeIndex node = builder.new_node();
    build(builder, list, node);
    return Ref{node};
  }

  static void read(GraphView& view, const Value& value, List<T>& out) {
    static const std::string kName = type().name;
    static const std::vector<std::string_view> kMembers = {"_items", "_size", "_version"};
    const auto& [object, slots] = view.object(value, type_slot<List<T>>(), kName, kMembers);
    if (!slots[0] || !slots[1]) view.fail(kName + " without _items or _size");
    std::int32_t size = 0;
    Codec<std::int32_t>::read(view, object.members[*slots[1]], size);
    out.version = 0;
    if (slots[2]) Codec<std::int32_t>::read(view, object.members[*slots[2]], out.version);
    const ArrayNode& array = view.array(object.members[*slots[0]]);
    if (size < 0 || static_cast<std::size_t>(size) > array.size() || array.lengths.size() != 1) {
      view.fail("_size " + std::to_string(size) + " does not fit _items of " + std::to_string(array.size()));
    }
    out.capacity = static_cast<std::int32_t>(array.size());
    binding_detail::read_array_items(view, array, static_cast<std::size_t>(size), out.items);
  }
};

}  // namespace nrbf
