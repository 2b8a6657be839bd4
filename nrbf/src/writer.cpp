#include "nrbf/writer.hpp"

#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "nrbf/reader.hpp"
#include "output.hpp"
#include "primitive_io.hpp"
#include "record_code.hpp"

namespace nrbf {
namespace {

// How a null is written where it stands: a class member gets its own ObjectNull; consecutive
// nulls of a single-dimension array are merged into runs; other arrays write each one alone.
enum class Nulls { Member, Merged, EachAlone };

using detail::code;

class Emitter {
 public:
  explicit Emitter(const Graph& graph)
      : graph_(graph), ids_(graph.nodes.size(), 0), library_ids_(graph.libraries.size(), 0), on_stack_(graph.nodes.size(), false) {}

  std::vector<std::uint8_t> run();

 private:
  // Both markers are negative, so neither can equal a node index held in previous_.
  static constexpr std::int64_t kNoPrevious = -1;
  static constexpr std::int64_t kLibraryPrevious = -2;

  const Node& node(NodeIndex index) const;
  std::int32_t next_count();
  std::pair<std::int32_t, bool> object_id(NodeIndex index);
  std::optional<LibraryIndex> library_of(NodeIndex index) const;
  void ensure_library(std::optional<LibraryIndex> library);
  void flush_nulls();
  void write_top(NodeIndex index, std::int32_t id);
  void write_class(NodeIndex index, std::int32_t id);
  void write_class_record(const ClassNode& object, std::int32_t id);
  void write_type_info(const MemberType& type);
  void write_array(NodeIndex index, std::int32_t id);
  void write_value(const Value& value, const MemberType* declared, Nulls nulls);
  void write_reference(NodeIndex index);
  bool same_class(ClassIndex a, ClassIndex b) const;
  bool same_type(const MemberType& a, const MemberType& b) const;
  std::string_view library_name(std::optional<LibraryIndex> library) const;

  const Graph& graph_;
  detail::Output out_;
  // One counter numbers objects, value types and libraries alike. Like the platform's, it
  // advances on every id request, also for objects that already have an id, except when the
  // same object is asked for twice in a row.
  std::int32_t counter_ = 1;
  std::int64_t previous_ = kNoPrevious;
  std::vector<std::int32_t> ids_;
  std::vector<std::int32_t> library_ids_;
  std::size_t libraries_written_ = 0;
  // Marks class objects whose members are being written right now, so that a value type that leads
  // back to itself is not expanded again.
  std::vector<bool> on_stack_;
  std::size_t inline_depth_ = 0;
  // Class name to the id of the first object written with full metadata, and the class it was
  // written for.
  std::unordered_map<std::string_view, std::pair<std::int32_t, ClassIndex>> written_classes_;
  // Per class of the graph: the id of the metadata record its objects refer to, once known (0
  // before), so that the objects after the first skip the look-up by name.
  std::vector<std::int32_t> metadata_ids_;
  // Objects that have an id but no record yet, in the order they were first referred to.
  std::deque<std::pair<NodeIndex, std::int32_t>> queue_;
  std::size_t pending_nulls_ = 0;
};

std::vector<std::uint8_t> Emitter::run() {
  const auto* root = std::get_if<Ref>(&graph_.root);
  if (root == nullptr) throw WriteError("the root of the graph must be an object");
  node(root->node);
  const auto [root_id, fresh] = object_id(root->node);
  // Saves take about 16 bytes per node; growing the buffer by doubling copies it again and again.
  out_.bytes().reserve(graph_.nodes.size() * 16 + 64);
  out_.u8(code(RecordType::SerializedStreamHeader));
  out_.i32(root_id);
  out_.i32(-1);
  out_.i32(1);
  out_.i32(0);
  queue_.emplace_back(root->node, root_id);
  while (!queue_.empty()) {
    const auto [index, id] = queue_.front();
    queue_.pop_front();
    write_top(index, id);
  }
  flush_nulls();
  out_.u8(code(RecordType::MessageEnd));
  return std::move(out_.bytes());
}

const Node& Emitter::node(NodeIndex index) const {
  if (index >= graph_.nodes.size()) throw WriteError("reference to node " + std::to_string(index) + " outside the graph");
  const Node& found = graph_.nodes[index];
  // The first alternative of the body stands for a node that was mentioned but never filled in.
  if (found.body.index() == 0) throw WriteError("object " + std::to_string(found.id) + " is referenced but not defined");
  return found;
}

std::int32_t Emitter::next_count() {
  if (counter_ == std::numeric_limits<std::int32_t>::max()) throw WriteError("more objects than ids");
  return counter_++;
}

// Returns the id and whether it is new. For requests A, B, A, C the results are 1, 2, 1, 4: the
// second request for A uses up 3. For A, A, B they are 1, 1, 2, because the repeat returns before
// the counter moves. The index must already have been checked by node().
std::pair<std::int32_t, bool> Emitter::object_id(NodeIndex index) {
  if (previous_ == static_cast<std::int64_t>(index)) return {ids_[index], false};
  const std::int32_t count = next_count();
  previous_ = index;
  if (ids_[index] != 0) return {ids_[index], false};
  ids_[index] = count;
  return {count, true};
}

// The library that must be on the stream before the object itself: that of its class, or for an
// array that of its element type when this is a library class. Strings and other arrays need none.
std::optional<LibraryIndex> Emitter::library_of(NodeIndex index) const {
  const Node& found = node(index);
  if (const auto* object = std::get_if<ClassNode>(&found.body)) return graph_.classes.at(object->cls).library;
  if (const ArrayNode* array = found.array()) {
    if (array->element.binary == BinaryType::Class) return array->element.library;
  }
  return std::nullopt;
}

void Emitter::ensure_library(std::optional<LibraryIndex> library) {
  if (!library) return;
  if (*library >= graph_.libraries.size()) throw WriteError("library index outside the graph");
  if (library_ids_[*library] != 0) return;
  flush_nulls();
  const std::int32_t id = next_count();
  previous_ = kLibraryPrevious;
  library_ids_[*library] = id;
  ++libraries_written_;
  out_.u8(code(RecordType::BinaryLibrary));
  out_.i32(id);
  out_.text(graph_.libraries[*library].name);
}

// Picks the shortest form for the run: 1 null is a bare ObjectNull, 2 to 255 fit a one-byte count,
// and 256 or more take a four-byte count.
void Emitter::flush_nulls() {
  if (pending_nulls_ == 0) return;
  if (pending_nulls_ == 1) {
    out_.u8(code(RecordType::ObjectNull));
  } else if (pending_nulls_ < 256) {
    out_.u8(code(RecordType::ObjectNullMultiple256));
    out_.u8(static_cast<std::uint8_t>(pending_nulls_));
  } else {
    out_.u8(code(RecordType::ObjectNullMultiple));
    out_.i32(static_cast<std::int32_t>(pending_nulls_));
  }
  pending_nulls_ = 0;
}

void Emitter::write_top(NodeIndex index, std::int32_t id) {
  const Node& found = node(index);
  // Strings met as values are written where they stand and never queued, so this branch serves a
  // root that is itself a string.
  if (const auto* text = std::get_if<StringNode>(&found.body)) {
    out_.u8(code(RecordType::BinaryObjectString));
    out_.i32(id);
    out_.text(text->value);
  } else if (std::holds_alternative<ClassNode>(found.body)) {
    on_stack_[index] = true;
    write_class(index, id);
    on_stack_[index] = false;
  } else {
    // Must precede write_array, which puts the library id into the element type information.
    ensure_library(library_of(index));
    write_array(index, id);
  }
}

void Emitter::write_class(NodeIndex index, std::int32_t id) {
  const auto& object = std::get<ClassNode>(node(index).body);
  if (object.cls >= graph_.classes.size()) throw WriteError("class index outside the graph");
  const ClassInfo& cls = graph_.classes[object.cls];
  const std::size_t count = cls.member_names.size();
  if (object.members.size() != count || (cls.typed && cls.member_types.size() != count)) {
    throw WriteError("an object of " + cls.name + " does not have one value per member");
  }
  // The platform writes the libraries of the class and of the members' classes before the
  // object's record, in member order.
  ensure_library(cls.library);
  // Once every library has its record, the members have none left to ask for (their own
  // libraries are checked where they are written).
  for (std::size_t i = 0; i < count && libraries_written_ < library_ids_.size(); ++i) {
    if (const auto* ref = std::get_if<Ref>(&object.members[i])) {
      ensure_library(library_of(ref->node));
    } else if (cls.typed && cls.member_types[i].binary == BinaryType::Class) {
      ensure_library(cls.member_types[i].library);
    }
  }
  for (std::size_t i = 0; i < cls.member_types.size() && libraries_written_ < library_ids_.size(); ++i) {
    if (cls.member_types[i].binary == BinaryType::Class) ensure_library(cls.member_types[i].library);
  }
  write_class_record(object, id);
  for (std::size_t i = 0; i < count; ++i) {
    const MemberType* declared = cls.typed ? &cls.member_types[i] : nullptr;
    const Value& value = object.members[i];
    if (declared != nullptr && declared->binary == BinaryType::Primitive) {
      if (primitive_type_of(value) != declared->primitive) {
        throw WriteError(cls.name + "." + cls.member_names[i] + " must hold a " + std::string(primitive_name(declared->primitive)));
      }
      detail::write_primitive(out_, value);
    } else {
      write_value(value, declared, Nulls::Member);
    }
  }
}

// Full metadata is written for the first object of a class; later ones use ClassWithId, which
// names the earlier record. The class index must have been checked by write_class.
void Emitter::write_class_record(const ClassNode& object, std::int32_t id) {
  flush_nulls();
  if (metadata_ids_.empty()) metadata_ids_.assign(graph_.classes.size(), 0);
  if (const std::int32_t known = metadata_ids_[object.cls]; known != 0) {
    out_.u8(code(RecordType::ClassWithId));
    out_.i32(id);
    out_.i32(known);
    return;
  }
  const ClassInfo& cls = graph_.classes[object.cls];
  const auto written = written_classes_.find(cls.name);
  // Different classes of the graph can share a name, so the layout is compared as well. On a match
  // the id is also stored per class, and the next object takes the shorter path above.
  if (written != written_classes_.end() && same_class(written->second.second, object.cls)) {
    metadata_ids_[object.cls] = written->second.first;
    out_.u8(code(RecordType::ClassWithId));
    out_.i32(id);
    out_.i32(written->second.first);
    return;
  }
  const bool system = !cls.library.has_value();
  RecordType record = RecordType::ClassWithMembersAndTypes;
  if (cls.typed) {
    record = system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes;
  } else {
    record = system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers;
  }
  out_.u8(code(record));
  out_.i32(id);
  out_.text(cls.name);
  out_.i32(static_cast<std::int32_t>(cls.member_names.size()));
  for (const std::string& name : cls.member_names) out_.text(name);
  if (cls.typed) {
    // All type codes come first, then the extra information of the members that need it. An Int32
    // and a String member give the codes 0 and 1, then a single 8 for Int32.
    for (const MemberType& type : cls.member_types) out_.u8(static_cast<std::uint8_t>(type.binary));
    for (const MemberType& type : cls.member_types) write_type_info(type);
  }
  // Nonzero at this point, because write_class ensured the library beforehand.
  if (!system) out_.i32(library_ids_[*cls.library]);
  // The first layout keeps the name. A class with the same name but another layout is not
  // recorded, so each of its objects carries full metadata.
  if (written == written_classes_.end()) {
    written_classes_.emplace(cls.name, std::make_pair(id, object.cls));
    metadata_ids_[object.cls] = id;
  }
}

// Writes what a type needs beyond its one-byte code: a primitive code, a class name, or a class
// name with a library id. String, Object and the arrays of these two add nothing.
void Emitter::write_type_info(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      if (!is_value_primitive(static_cast<std::uint8_t>(type.primitive))) throw WriteError("a member type names no primitive");
      out_.u8(static_cast<std::uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass: out_.text(type.class_name); break;
    case BinaryType::Class:
      if (!type.library || *type.library >= library_ids_.size()) throw WriteError("class type " + type.class_name + " has no library");
      out_.text(type.class_name);
      out_.i32(library_ids_[*type.library]);
      break;
    default: break;
  }
}

// The node must hold an array, as write_top has established. Elements are written after the
// dimensions and element type; objects they refer to are queued and follow later.
void Emitter::write_array(NodeIndex index, std::int32_t id) {
  const ArrayNode& array = *node(index).array();
  const std::size_t rank = array.lengths.size();
  std::size_t count = 1;
  // The product of the lengths must match the stored items: lengths 2 and 3 call for 6, and one
  // zero length calls for none.
  for (const std::int32_t length : array.lengths) count *= static_cast<std::size_t>(length < 0 ? 0 : length);
  if (rank == 0 || rank > 32 || (array.shape != ArrayShape::Rectangular && rank != 1) ||
      (!array.lower_bounds.empty() && array.lower_bounds.size() != rank) || count != array.size()) {
    throw WriteError("array " + std::to_string(node(index).id) + " has inconsistent dimensions");
  }
  flush_nulls();
  const bool offsets = array.has_offsets();
  const BinaryType element = array.element.binary;
  // The short records have room for an id and one length, and exist for three element types. Lower
  // bounds, other shapes and other element types need BinaryArray.
  if (array.shape == ArrayShape::Single && !offsets &&
      (element == BinaryType::Primitive || element == BinaryType::String || element == BinaryType::Object)) {
    out_.u8(code(element == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                 : element == BinaryType::String  ? RecordType::ArraySingleString
                                                  : RecordType::ArraySingleObject));
    out_.i32(id);
    out_.i32(array.lengths[0]);
    if (element == BinaryType::Primitive) write_type_info(array.element);
  } else {
    out_.u8(code(RecordType::BinaryArray));
    out_.i32(id);
    // Adding 3 selects the variant of the shape that carries lower bounds, which are then written
    // after the lengths.
    out_.u8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(array.shape) + (offsets ? 3 : 0)));
    out_.i32(static_cast<std::int32_t>(rank));
    for (const std::int32_t length : array.lengths) out_.i32(length);
    if (offsets) {
      for (const std::int32_t bound : array.lower_bounds) out_.i32(bound);
    }
    out_.u8(static_cast<std::uint8_t>(element));
    write_type_info(array.element);
  }
  if (element == BinaryType::Primitive) {
    // Primitives come in two storage forms. Packed items share one type and are checked once; a
    // list of values is checked element by element.
    if (const auto* items = std::get_if<PrimitiveItems>(&array.items)) {
      if (primitive_type_of(*items) != array.element.primitive) throw WriteError("primitive array elements of the wrong type");
      detail::write_primitive_items(out_, *items);
    } else {
      for (const Value& value : std::get<std::vector<Value>>(array.items)) {
        if (primitive_type_of(value) != array.element.primitive) throw WriteError("primitive array elements of the wrong type");
        detail::write_primitive(out_, value);
      }
    }
    return;
  }
  const auto* values = std::get_if<std::vector<Value>>(&array.items);
  if (values == nullptr) throw WriteError("an array of objects holds primitive items");
  // Three nulls and a reference in a single-dimension array become one run of 3 and then the
  // reference; in other shapes the same nulls take three records.
  const Nulls nulls = array.shape == ArrayShape::Single ? Nulls::Merged : Nulls::EachAlone;
  for (const Value& value : *values) write_value(value, &array.element, nulls);
  // A run at the end of the array has no following element to flush it.
  flush_nulls();
}

// Writes one member or element as a record of its own. declared is null for classes without type
// information, in which case the checks against the declared type do not apply.
void Emitter::write_value(const Value& value, const MemberType* declared, Nulls nulls) {
  if (std::holds_alternative<Null>(value)) {
    if (nulls == Nulls::Member) {
      flush_nulls();
      out_.u8(code(RecordType::ObjectNull));
    } else {
      ++pending_nulls_;
      // The count is 1 here, so this comes out as a single ObjectNull.
      if (nulls == Nulls::EachAlone) flush_nulls();
    }
    return;
  }
  const auto* ref = std::get_if<Ref>(&value);
  if (ref == nullptr) {
    // A primitive with its own type code can stand where the declared type is Object or
    // SystemClass, but not where a string, a library class or an array is expected.
    if (declared != nullptr && declared->binary != BinaryType::Object && declared->binary != BinaryType::SystemClass) {
      throw WriteError("a primitive value where the type is " + std::string(binary_type_name(declared->binary)));
    }
    flush_nulls();
    out_.u8(code(RecordType::MemberPrimitiveTyped));
    // Nulls and references were dealt with above, so a type is present.
    out_.u8(static_cast<std::uint8_t>(*primitive_type_of(value)));
    detail::write_primitive(out_, value);
    return;
  }
  const Node& target = node(ref->node);
  if (const auto* text = std::get_if<StringNode>(&target.body)) {
    flush_nulls();
    // The first occurrence carries the text together with a new id; later ones are references to
    // that id.
    const auto [id, fresh] = object_id(ref->node);
    if (fresh) {
      out_.u8(code(RecordType::BinaryObjectString));
      out_.i32(id);
      out_.text(text->value);
    } else {
      out_.u8(code(RecordType::MemberReference));
      out_.i32(id);
    }
    return;
  }
  const auto* object = std::get_if<ClassNode>(&target.body);
  const bool boxed = declared != nullptr && declared->binary == BinaryType::Object;
  // Arrays, reference types and value types declared as Object are written as references. So is a
  // value type whose members are still being written, which ends the recursion on a cycle.
  if (object == nullptr || !object->value_type || boxed || on_stack_[ref->node]) {
    write_reference(ref->node);
    return;
  }
  // Each inline level adds calls to the stack, so the depth is limited; queued objects do not
  // count towards it.
  if (inline_depth_ >= kMaxNesting) throw WriteError("value types nested deeper than " + std::to_string(kMaxNesting));
  // Inline value types draw from the same counter, but the id is negated and not stored in ids_.
  // The same node met again in such a place is therefore written out in full once more.
  const std::int32_t id = -next_count();
  ++inline_depth_;
  on_stack_[ref->node] = true;
  write_class(ref->node, id);
  on_stack_[ref->node] = false;
  --inline_depth_;
}

void Emitter::write_reference(NodeIndex index) {
  const auto [id, fresh] = object_id(index);
  // A new id is handed out once per object, so an object enters the queue through here at most
  // once. The reference may precede the record it points to.
  if (fresh) queue_.emplace_back(index, id);
  flush_nulls();
  out_.u8(code(RecordType::MemberReference));
  out_.i32(id);
}

// Names are not compared, as the caller found both classes under the same one. Libraries are
// compared by name, so two entries for the same library still match.
bool Emitter::same_class(ClassIndex a, ClassIndex b) const {
  if (a == b) return true;
  const ClassInfo& x = graph_.classes[a];
  const ClassInfo& y = graph_.classes[b];
  if (x.typed != y.typed || x.member_names != y.member_names || library_name(x.library) != library_name(y.library) ||
      x.member_types.size() != y.member_types.size()) {
    return false;
  }
  for (std::size_t i = 0; i < x.member_types.size(); ++i) {
    if (!same_type(x.member_types[i], y.member_types[i])) return false;
  }
  return true;
}

bool Emitter::same_type(const MemberType& a, const MemberType& b) const {
  return a.binary == b.binary && a.primitive == b.primitive && a.class_name == b.class_name &&
         library_name(a.library) == library_name(b.library);
}

std::string_view Emitter::library_name(std::optional<LibraryIndex> library) const {
  // A bad index gives an empty name here instead of an exception; ensure_library is the place that
  // rejects it.
  if (!library || *library >= graph_.libraries.size()) return {};
  return graph_.libraries[*library].name;
}

}  // namespace

// Each call uses a fresh emitter, so ids start again at 1. On an exception no partial output
// reaches the caller.
std::vector<std::uint8_t> write(const Graph& graph) { return Emitter(graph).run(); }

}  // namespace nrbf
