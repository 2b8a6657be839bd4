#include <algorithm>

#include "nrbf/graph.hpp"

#include "nrbf/arena.hpp"

namespace nrbf {

Graph::Graph(const Graph& other)
    : libraries(other.libraries), classes(other.classes), nodes(other.nodes), root(other.root) {}

Graph& Graph::operator=(const Graph& other) {
  if (this != &other) {
    Graph copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Graph& Graph::operator=(Graph&& other) noexcept {
  if (this != &other) {
    Graph given_up(std::move(*this));
    storage = std::move(other.storage);
    libraries = std::move(other.libraries);
    classes = std::move(other.classes);
    nodes = std::move(other.nodes);
    root = std::move(other.root);
  }
  return *this;
}

std::pmr::memory_resource* Graph::members_resource() {
  // A save holds many small objects; chunks grow from 64 KiB as the graph does.
  if (!storage) storage = std::make_shared<Arena>();
  return storage.get();
}

std::size_t ArrayNode::size() const {
  if (const auto* values = std::get_if<std::vector<Value>>(&items)) return values->size();
  return std::visit([](const auto& list) { return list.size(); }, std::get<PrimitiveItems>(items));
}

bool ArrayNode::has_offsets() const {
  // Empty bounds and {0, 0} both give false; {0, 1} gives true.
  return std::any_of(lower_bounds.begin(), lower_bounds.end(), [](std::int32_t bound) { return bound != 0; });
}

const std::string* Graph::string_at(const Value& value) const {
  const auto* ref = std::get_if<Ref>(&value);
  if (ref == nullptr || ref->node >= nodes.size()) return nullptr;
  const auto* text = std::get_if<StringNode>(&nodes[ref->node].body);
  return text ? &text->value : nullptr;
}

const ClassNode* Graph::class_at(const Value& value) const {
  const auto* ref = std::get_if<Ref>(&value);
  if (ref == nullptr || ref->node >= nodes.size()) return nullptr;
  return std::get_if<ClassNode>(&nodes[ref->node].body);
}

const ArrayNode* Graph::array_at(const Value& value) const {
  const auto* ref = std::get_if<Ref>(&value);
  if (ref == nullptr || ref->node >= nodes.size()) return nullptr;
  return nodes[ref->node].array();
}

std::optional<std::size_t> Graph::member_index(ClassIndex cls, std::string_view name) const {
  // An out-of-range class index throws std::out_of_range, while an unknown name gives nullopt. If
  // a name occurs twice, the first position wins.
  const auto& names = classes.at(cls).member_names;
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<std::size_t>(found - names.begin());
}

}  // namespace nrbf
