#include <algorithm>
#include <atomic>
#include <utility>

#include "nrbf/binding/codecs.hpp"
#include "nrbf/binding/context.hpp"

namespace nrbf {

std::string DotNetType::qualified_name() const {
  return name + ", " + (library.empty() ? std::string(kCoreLibrary) : library);
}

MemberType GraphBuilder::member_type(const DotNetType& type) {
  MemberType member;
  member.binary = type.binary;
  member.primitive = type.primitive;
  if (type.binary == BinaryType::SystemClass || type.binary == BinaryType::Class) member.class_name = type.name;
  if (type.binary == BinaryType::Class) member.library = library(type.library);
  return member;
}

TypeSlot new_type_slot() {
  static std::atomic<TypeSlot> next{0};
  // Relaxed order is enough: the atomic increment alone makes each slot distinct, and no other
  // data depends on it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::optional<ClassIndex> GraphBuilder::find_class(TypeSlot key) const {
  // Slots are numbered for the whole program while classes_ grows on demand, so a slot past its
  // end means a class this builder has not added.
  return key < classes_.size() ? classes_[key] : std::nullopt;
}

ClassIndex GraphBuilder::class_of(TypeSlot key, const DotNetType& type, const std::vector<std::string>& member_names,
                                  const std::vector<DotNetType>& member_types) {
  if (const auto found = find_class(key)) return *found;
  ClassInfo cls;
  cls.name = type.name;
  if (!type.library.empty()) cls.library = library(type.library);
  cls.member_names = member_names;
  for (const DotNetType& member : member_types) cls.member_types.push_back(member_type(member));
  const auto index = static_cast<ClassIndex>(graph_.classes.size());
  graph_.classes.push_back(std::move(cls));
  // With two entries stored, key 5 grows the table to six and leaves 2 to 4 empty, which
  // find_class reports as not found.
  if (key >= classes_.size()) classes_.resize(key + 1);
  classes_[key] = index;
  return index;
}

GraphBuilder::GraphBuilder() : storage_(std::make_shared<Arena>()) {
  graph_.storage = storage_;
  graph_.nodes.reserve(kStartingNodes);
}

void GraphBuilder::reset(std::size_t kept_bytes) {
  const bool keep = graph_.storage == storage_ && storage_->capacity() + graph_.nodes.capacity() * sizeof(Node) <= kept_bytes;
  if (keep) {
    graph_.nodes.clear();  // before the storage their members live in is rewound
    graph_.libraries.clear();
    graph_.classes.clear();
    graph_.root = Null{};
    storage_->rewind();
    std::fill(strings_.begin(), strings_.end(), StringSlot{});
  } else {
    graph_ = Graph();
    storage_ = std::make_shared<Arena>();
    graph_.storage = storage_;
    graph_.nodes.reserve(kStartingNodes);
    strings_.clear();
  }
  string_count_ = 0;
  libraries_.clear();
  classes_.clear();
  empty_arrays_.clear();
  shared_.clear();
  depth_ = 0;
}

NodeIndex GraphBuilder::new_node() {
  graph_.nodes.emplace_back();
  // Callers keep the index, which stays valid as nodes grows; a reference into the vector might
  // not.
  return static_cast<NodeIndex>(graph_.nodes.size() - 1);
}

Value GraphBuilder::string(std::string_view text) {
  if (2 * (string_count_ + 1) > strings_.size()) grow_strings();
  const std::size_t hash = std::hash<std::string_view>{}(text);
  const std::size_t mask = strings_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    StringSlot& slot = strings_[i];
    if (slot.node == kNoNode) {
      const NodeIndex node = new_node();
      graph_.nodes[node].body = StringNode{std::string(text)};
      slot = {hash, node};
      ++string_count_;
      return Ref{node};
    }
    if (slot.hash == hash && std::get<StringNode>(graph_.nodes[slot.node].body).value == text) return Ref{slot.node};
  }
}

void GraphBuilder::grow_strings() {
  std::vector<StringSlot> old = std::exchange(strings_, std::vector<StringSlot>(std::max<std::size_t>(64, strings_.size() * 2)));
  const std::size_t mask = strings_.size() - 1;
  for (const StringSlot& slot : old) {
    if (slot.node == kNoNode) continue;
    std::size_t i = slot.hash & mask;
    while (strings_[i].node != kNoNode) i = (i + 1) & mask;
    strings_[i] = slot;
  }
}

Value GraphBuilder::empty_array(const DotNetType& array_type, const DotNetType& element_type) {
  const auto [found, inserted] = empty_arrays_.try_emplace(array_type.name, 0);
  if (inserted) {
    found->second = new_node();
    ArrayNode array;
    array.shape = element_type.array ? ArrayShape::Jagged : ArrayShape::Single;
    array.element = member_type(element_type);
    // For other element types items stays at its first alternative, an empty list of Value.
    if (element_type.binary == BinaryType::Primitive) array.items = make_primitive_items(element_type.primitive);
    graph_.nodes[found->second].body = std::move(array);
  }
  return Ref{found->second};
}

std::optional<NodeIndex> GraphBuilder::shared(const void* address) const {
  const auto found = shared_.find(address);
  if (found == shared_.end()) return std::nullopt;
  return found->second;
}

void GraphBuilder::enter() {
  if (++depth_ > kMaxBindingDepth) throw BindError("records nested deeper than " + std::to_string(kMaxBindingDepth));
}

LibraryIndex GraphBuilder::library(std::string_view name) {
  // The index offered is the current count, which is where push_back puts a new name; a known name
  // keeps its old index.
  const auto [found, inserted] = libraries_.try_emplace(std::string(name), static_cast<LibraryIndex>(graph_.libraries.size()));
  if (inserted) graph_.libraries.push_back(Library{std::string(name), 0});
  return found->second;
}

std::string binding_detail::describe(const Graph& graph, const Value& value) {
  if (std::holds_alternative<Null>(value)) return "null";
  if (const auto type = primitive_type_of(value)) return "a " + std::string(primitive_name(*type));
  if (graph.string_at(value) != nullptr) return "a string";
  if (const ClassNode* object = graph.class_at(value)) return "an object of " + graph.classes.at(object->cls).name;
  if (graph.array_at(value) != nullptr) return "an array";
  // Reached by a Ref whose node is out of range or has no body yet.
  return "an undefined object";
}

void GraphView::fail(const std::string& reason) const {
  std::string where;
  for (const std::string_view step : path_) {
    // The steps "items", "[]" and "x" give "items[].x".
    if (!where.empty() && step != "[]") where += '.';
    where += step;
  }
  throw BindError((where.empty() ? std::string("root") : where) + ": " + reason);
}

GraphView::Bound GraphView::object(const Value& value, TypeSlot key, std::string_view class_name,
                                  const std::vector<std::string_view>& names) {
  const ClassNode* object = graph_.class_at(value);
  if (object == nullptr) {
    fail(std::string(std::holds_alternative<Null>(value) ? "null" : "not an object") + " where an object of " +
         std::string(class_name) + " is expected");
  }
  if (key < last_.size() && last_[key].slots != nullptr && last_[key].cls == object->cls) return {*object, *last_[key].slots};
  const std::string& found = graph_.classes.at(object->cls).name;
  if (found != class_name) fail("an object of " + found + " where " + std::string(class_name) + " is expected");
  const auto [slots, inserted] = slots_.try_emplace(SlotKey{key, object->cls});
  if (inserted) {
    for (const std::string_view name : names) slots->second.push_back(graph_.member_index(object->cls, name));
  }
  if (key >= last_.size()) last_.resize(key + 1);
  last_[key] = {object->cls, &slots->second};
  return {*object, slots->second};
}

const ArrayNode& GraphView::array(const Value& value) const {
  const ArrayNode* array = graph_.array_at(value);
  if (array == nullptr) fail(std::string(std::holds_alternative<Null>(value) ? "null" : "not an array") + " where an array is expected");
  return *array;
}

std::shared_ptr<void> GraphView::shared(NodeIndex node, std::type_index type) const {
  const auto found = shared_.find(node);
  if (found == shared_.end()) return nullptr;
  // The stored pointer has lost its type, so the type saved beside it must match before it is
  // handed out.
  if (found->second.first != type) fail("one object of the stream is read as two different types");
  return found->second.second;
}

void GraphView::remember(NodeIndex node, std::type_index type, std::shared_ptr<void> object) {
  shared_.insert_or_assign(node, std::make_pair(type, std::move(object)));
}

void GraphView::enter(std::string_view member) {
  // Pushed before the check so that the error path includes the member that went too deep.
  path_.push_back(member);
  if (path_.size() > kMaxBindingDepth) fail("records nested deeper than " + std::to_string(kMaxBindingDepth));
}

void GraphView::leave() { path_.pop_back(); }

void GraphView::check_allowance() {
  if (!allowance_sized_) {
    allowance_sized_ = true;
    std::size_t held = 0;
    for (const Node& node : graph_.nodes) {
      held += sizeof(Node);
      if (const auto* text = std::get_if<StringNode>(&node.body)) held += text->value.size();
      if (const auto* object = std::get_if<ClassNode>(&node.body)) held += object->members.size() * sizeof(Value);
      if (const ArrayNode* array = node.array()) held += array->size() * sizeof(Value);
    }
    allowance_ = kCopyAllowance + kCopiesPerGraphByte * held;
    if (copied_ <= allowance_) return;
  }
  fail("the records would take more than " + std::to_string(allowance_ >> 20) +
       " MiB: objects of the stream are referenced again and again");
}

}  // namespace nrbf
