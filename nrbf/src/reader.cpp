#include "nrbf/reader.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include "id_table.hpp"
#include "nrbf/arena.hpp"
#include "input.hpp"
#include "nrbf/primitive.hpp"
#include "primitive_io.hpp"
#include "record_code.hpp"

namespace nrbf {
namespace {

using detail::Input;
using detail::RecordScope;

using detail::code;

// Relies on the class record codes being consecutive, with ClassWithId the lowest.
bool is_class_record(std::uint8_t c) {
  return c >= code(RecordType::ClassWithId) && c <= code(RecordType::ClassWithMembersAndTypes);
}
// BinaryArray has a code apart from the run of single-dimension array records, hence the two
// tests.
bool is_array_record(std::uint8_t c) {
  return c == code(RecordType::BinaryArray) || (c >= code(RecordType::ArraySinglePrimitive) && c <= code(RecordType::ArraySingleString));
}

// Whether a record may fill a member or element declared with this type. Untyped members
// (declared == nullptr) and Object members take anything.
bool fits(std::uint8_t record, const MemberType* declared) {
  // A reference passes here because its record does not show what it points to; typed_reference()
  // checks the target instead.
  if (declared == nullptr || record == code(RecordType::MemberReference)) return true;
  switch (declared->binary) {
    case BinaryType::String: return record == code(RecordType::BinaryObjectString);
    case BinaryType::Class:
      // Array records are let through as well as class records. Nulls do not come this far, since
      // value_record() deals with them first.
      return record != code(RecordType::MemberPrimitiveTyped) && record != code(RecordType::BinaryObjectString);
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return is_array_record(record);
    default: return true;
  }
}

// Whether an object may be the target of a reference from a member of this declared type.
bool target_fits(const Node& target, BinaryType declared) {
  // The counterpart of fits() for an object already read. The body must be filled: an empty one is
  // not a string and would pass as a Class.
  switch (declared) {
    case BinaryType::String: return std::holds_alternative<StringNode>(target.body);
    case BinaryType::Class: return !std::holds_alternative<StringNode>(target.body);
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return target.array() != nullptr;
    default: return true;
  }
}

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes),
        limits_(limits),
        storage_(std::make_shared<Arena>(std::max<std::size_t>(bytes.size(), std::size_t{64} << 10))),
        null_allowance_(limits.null_run_allowance + bytes.size()),
        objects_(bytes.size() / 4 + 64),
        metadata_(bytes.size() / 4 + 64) {
    // Growing the node list by doubling moves every node again and touches twice the memory;
    // saves hold about one object per 16 to 24 bytes, so most streams never grow it.
    const std::size_t expected = std::min(bytes.size() / 16 + 16, limits.max_objects);
    nodes_.reserve(expected);
    defined_.reserve(expected);
    objects_.reserve(expected);
  }

  // Can be called once per Parser, since it uses up the stream and moves the tables into the
  // result.
  Document run();

 private:
  void header(Document& document);
  void top_level(std::uint8_t record);
  // One value record where a member (room == 0) or array elements (room elements left) go,
  // appended to `out`: one value, or the nulls of a run.
  template <class Values>
  void value_record(Values& out, const MemberType* declared, std::size_t room);
  std::size_t null_run(std::size_t count, std::size_t room);
  std::pair<NodeIndex, bool> slot(std::int32_t id);
  NodeIndex define(std::int32_t id);
  NodeIndex reference(std::int32_t id);
  NodeIndex typed_reference(std::int32_t id, const MemberType* declared);
  void check_reference(NodeIndex target, BinaryType declared, std::size_t offset);
  void library();
  std::optional<LibraryIndex> library_id(const char* what);
  MemberType member_type(std::uint8_t binary);
  ClassIndex class_metadata(std::uint8_t record, std::int32_t& id);
  NodeIndex class_object(std::uint8_t record);
  NodeIndex string_object();
  NodeIndex array_object(std::uint8_t record);
  void read_elements(ArrayNode& array, std::size_t count);
  void charge_elements(std::size_t count);
  std::size_t reservation(std::size_t count) const;

  // Counts the class and array records open at the moment. Each one nests further calls, so the
  // limit keeps a hostile or broken stream from exhausting the call stack.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      // If this fails the destructor does not run and depth_ stays one too high, which no longer
      // matters because the exception ends the parse.
      if (++parser_.depth_ > parser_.limits_.max_nesting) {
        parser_.in_.fail("records nested deeper than " + std::to_string(parser_.limits_.max_nesting));
      }
    }
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  Input in_;
  ReadLimits limits_;
  // The members of every object; it outlives the nodes and goes to the graph with them.
  std::shared_ptr<Arena> storage_;
  std::size_t null_allowance_;
  std::size_t depth_ = 0;
  std::size_t elements_ = 0;
  bool owning_members_ = false;  // since the object being read began: a value holds memory of its own (a Decimal's text)
  std::vector<Library> libraries_;
  std::deque<ClassInfo> classes_;  // stable while nested records add classes
  std::vector<Node> nodes_;
  detail::IdTable objects_;  // object id -> node
  std::vector<std::uint8_t> defined_;  // per node: its record has been met (not only references to it)
  struct FirstReference {
    NodeIndex target;
    std::size_t offset;
  };
  std::vector<FirstReference> first_references_;  // in stream order: references made before their object
  std::unordered_map<std::int32_t, LibraryIndex> library_ids_;
  detail::IdTable metadata_;  // object id -> class its record described
  struct ForwardReference {
    NodeIndex target;
    BinaryType declared;
    std::size_t offset;
  };
  std::vector<ForwardReference> forward_;  // references whose target's kind is known only later
};

Document Parser::run() {
  Document document;
  document.size = in_.size();
  header(document);
  for (;;) {
    if (in_.remaining() == 0) {
      in_.set_context({in_.pos(), detail::kNoRecord});
      in_.fail("stream ends before MessageEnd");
    }
    const std::size_t offset = in_.pos();
    const std::uint8_t record = in_.peek();
    RecordScope scope(in_, offset, record);
    in_.skip(1);
    if (record == code(RecordType::MessageEnd)) break;
    top_level(record);
  }
  document.stream_end = in_.pos();

  for (const FirstReference& first : first_references_) {
    if (defined_[first.target]) continue;
    in_.set_context({first.offset, code(RecordType::MemberReference)});
    in_.fail("object " + std::to_string(nodes_[first.target].id) + " is referenced but never defined");
  }
  for (const ForwardReference& forward : forward_) check_reference(forward.target, forward.declared, forward.offset);
  const NodeIndex root = objects_.find(document.root_id);
  if (root == detail::IdTable::kAbsent) {
    in_.set_context({0, code(RecordType::SerializedStreamHeader)});
    in_.fail("root object " + std::to_string(document.root_id) + " is never defined");
  }
  if (in_.remaining() > 0) {
    document.warnings.push_back(std::to_string(in_.remaining()) + " bytes after MessageEnd (at byte " +
                                std::to_string(document.stream_end) + ") are ignored");
  }

  Graph& graph = document.graph;
  graph.storage = std::move(storage_);
  graph.root = Ref{root};
  graph.libraries = std::move(libraries_);
  graph.classes.reserve(classes_.size());
  for (auto& cls : classes_) graph.classes.push_back(std::move(cls));
  graph.nodes = std::move(nodes_);
  return document;
}

void Parser::header(Document& document) {
  in_.set_context({0, code(RecordType::SerializedStreamHeader)});
  if (in_.remaining() == 0) in_.fail("empty stream");
  if (in_.peek() != code(RecordType::SerializedStreamHeader)) {
    in_.fail("stream starts with " + record_name(in_.peek()) + " instead of a SerializationHeader");
  }
  in_.skip(1);
  document.root_id = in_.i32("the header");
  document.header_id = in_.i32("the header");
  const std::int32_t major = in_.i32("the header");
  const std::int32_t minor = in_.i32("the header");
  if (major != 1 || minor != 0) {
    in_.fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
  }
  // define() refuses id 0, so such a root could not be found later; failing here gives the clearer
  // message.
  if (document.root_id == 0) in_.fail("root id 0 names no object");
}

// Handles a record that stands outside any object. The indices returned by the object methods are
// dropped, because the nodes are already registered under their ids.
void Parser::top_level(std::uint8_t record) {
  switch (static_cast<RecordType>(record)) {
    case RecordType::BinaryLibrary: library(); return;
    case RecordType::BinaryObjectString: string_object(); return;
    // fail() does not return, so these cases need no break.
    case RecordType::SerializedStreamHeader: in_.fail("a second SerializationHeader");
    case RecordType::MethodCall:
    case RecordType::MethodReturn: in_.fail("remoting method records are not part of a serialized object graph");
    case RecordType::MemberReference:
    case RecordType::MemberPrimitiveTyped:
    case RecordType::ObjectNull:
    case RecordType::ObjectNullMultiple:
    case RecordType::ObjectNullMultiple256: in_.fail("a member value record outside any object");
    default: break;
  }
  if (is_class_record(record)) {
    class_object(record);
  } else if (is_array_record(record)) {
    array_object(record);
  } else {
    in_.fail("not a record type of the format");
  }
}

template <class Values>
void Parser::value_record(Values& out, const MemberType* declared, std::size_t room) {
  for (;;) {
    if (in_.remaining() == 0) in_.fail("stream ends where a value is expected");
    const std::size_t offset = in_.pos();
    const std::uint8_t record = in_.peek();
    RecordScope scope(in_, offset, record);
    in_.skip(1);
    std::size_t nulls = 0;
    switch (static_cast<RecordType>(record)) {
      case RecordType::BinaryLibrary: library(); continue;  // a library may precede the record needing it
      case RecordType::ObjectNull: nulls = 1; break;
      case RecordType::ObjectNullMultiple256: nulls = null_run(in_.u8("the null count"), room); break;
      case RecordType::ObjectNullMultiple: {
        const std::int32_t count = in_.i32("the null count");
        nulls = null_run(count < 0 ? 0 : static_cast<std::size_t>(count), room);
        break;
      }
      default: break;
    }
    if (nulls > 0) {
      for (std::size_t i = 0; i < nulls; ++i) out.emplace_back(Null{});
      return;
    }
    const bool known = record == code(RecordType::MemberReference) || record == code(RecordType::MemberPrimitiveTyped) ||
                       record == code(RecordType::BinaryObjectString) || is_class_record(record) ||
                       is_array_record(record);
    if (!known) in_.fail("cannot stand where a member or element value is expected");
    if (!fits(record, declared)) {
      in_.fail("cannot hold a value of declared type " + std::string(binary_type_name(declared->binary)));
    }
    switch (static_cast<RecordType>(record)) {
      case RecordType::MemberReference: out.emplace_back(Ref{typed_reference(in_.i32("the reference"), declared)}); return;
      case RecordType::MemberPrimitiveTyped: {
        const std::uint8_t type = in_.u8("the primitive type");
        if (!is_value_primitive(type)) in_.fail("invalid primitive type " + std::to_string(type));
        if (type == static_cast<std::uint8_t>(PrimitiveType::Decimal)) owning_members_ = true;
        detail::append_primitive(in_, static_cast<PrimitiveType>(type), out);
        return;
      }
      case RecordType::BinaryObjectString: out.emplace_back(Ref{string_object()}); return;
      default: break;
    }
    Nesting nesting(*this);
    out.emplace_back(Ref{is_class_record(record) ? class_object(record) : array_object(record)});
    return;
  }
}

// Checks a run before value_record() expands it. With 3 elements left, a run of 4 fails.
std::size_t Parser::null_run(std::size_t count, std::size_t room) {
  if (room == 0) in_.fail("a null run outside an array");
  // The caller takes zero nulls to mean that the record was not a null, so an empty run must not
  // get back to it.
  if (count == 0) in_.fail("a null run of no elements");
  if (count > room) {
    in_.fail("null run of " + std::to_string(count) + " is longer than the " + std::to_string(room) +
             " elements left in the array");
  }
  // A null run takes a few bytes however many elements it fills, so the bytes left in the stream
  // do not bound it; this budget does.
  if (count > null_allowance_) in_.fail("null runs fill more elements than this stream may hold");
  null_allowance_ -= count;
  return count;
}

// Gives the node index for an id, making an empty node if the id is new. With three nodes so far,
// a new id gets index 3. Making a node may move the others, so callers keep indices and not
// references across this call.
std::pair<NodeIndex, bool> Parser::slot(std::int32_t id) {
  const auto [index, inserted] = objects_.emplace(id, static_cast<NodeIndex>(nodes_.size()));
  if (inserted) {
    if (nodes_.size() >= limits_.max_objects) in_.fail("more than " + std::to_string(limits_.max_objects) + " objects");
    // nodes_ and defined_ grow together, so one index serves both.
    nodes_.emplace_back().id = id;  // built in place: moving a node's variant costs more than the node
    defined_.push_back(0);
  }
  return {index, inserted};
}

// Claims the id for the record being read and returns its node, which may have been created
// earlier by a reference.
NodeIndex Parser::define(std::int32_t id) {
  if (id == 0) in_.fail("object id 0 is not allowed");
  const NodeIndex index = slot(id).first;
  // An id seen before is fine only if it was a forward reference waiting for this record.
  if (defined_[index]) in_.fail("object id " + std::to_string(id) + " is defined twice");
  defined_[index] = 1;
  return index;
}

NodeIndex Parser::reference(std::int32_t id) {
  if (id == 0) in_.fail("reference to object id 0");
  const auto [index, fresh] = slot(id);
  // Just the first sighting is queued. One check covers later references to the same id, and an id
  // already defined needs none.
  if (fresh) first_references_.push_back({index, in_.context().offset});
  return index;
}

NodeIndex Parser::typed_reference(std::int32_t id, const MemberType* declared) {
  const std::size_t offset = in_.context().offset;
  const NodeIndex target = reference(id);
  if (declared == nullptr) return target;
  // A target not read yet, or still being read, is checked once the stream is complete.
  if (nodes_[target].body.index() == 0) {
    // A member that points back to the object holding it ends here, because that object's body is
    // not filled until its last member has been read.
    forward_.push_back({target, declared->binary, offset});
  } else {
    check_reference(target, declared->binary, offset);
  }
  return target;
}

void Parser::check_reference(NodeIndex target, BinaryType declared, std::size_t offset) {
  if (target_fits(nodes_[target], declared)) return;
  // When this runs from the queue the scope of the reference is gone, so the context is set again
  // to make the error point at the reference.
  in_.set_context({offset, code(RecordType::MemberReference)});
  in_.fail("object " + std::to_string(nodes_[target].id) + " cannot fill a member of declared type " +
           std::string(binary_type_name(declared)));
}

void Parser::library() {
  const std::int32_t id = in_.i32("the library id");
  std::string name = in_.text("the library name");
  // The index stored is the position the library takes in the push_back below, so the two must
  // stay together.
  if (!library_ids_.try_emplace(id, static_cast<LibraryIndex>(libraries_.size())).second) {
    in_.fail("library id " + std::to_string(id) + " is defined twice");
  }
  libraries_.push_back(Library{std::move(name), id});
}

// Reads an id and looks it up at once, so a library record has to come before the first class that
// names it.
std::optional<LibraryIndex> Parser::library_id(const char* what) {
  const std::int32_t id = in_.i32(what);
  const auto found = library_ids_.find(id);
  if (found == library_ids_.end()) in_.fail("library id " + std::to_string(id) + " is not defined");
  return found->second;
}

// Reads whatever follows the type byte in the stream, which is nothing for the kinds that fall to
// the default. The caller must have checked that `binary` is in range.
MemberType Parser::member_type(std::uint8_t binary) {
  MemberType type;
  type.binary = static_cast<BinaryType>(binary);
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      const std::uint8_t primitive = in_.u8("the member types");
      if (!is_value_primitive(primitive)) in_.fail("invalid primitive type " + std::to_string(primitive));
      type.primitive = static_cast<PrimitiveType>(primitive);
      break;
    }
    case BinaryType::SystemClass: type.class_name = in_.text("a class name"); break;
    case BinaryType::Class:
      type.class_name = in_.text("a class name");
      type.library = library_id("the member types");
      break;
    default: break;
  }
  return type;
}

// Returns the class of the object about to be read and sets `id` to that object's own id.
// ClassWithId points to an earlier description by the id of the object that carried it; the other
// records bring a new one.
ClassIndex Parser::class_metadata(std::uint8_t record, std::int32_t& id) {
  id = in_.i32("the object id");
  if (record == code(RecordType::ClassWithId)) {
    const std::int32_t metadata = in_.i32("the metadata id");
    const ClassIndex found = metadata_.find(metadata);
    if (found == detail::IdTable::kAbsent) in_.fail("class id " + std::to_string(metadata) + " is not defined");
    return found;
  }
  ClassInfo cls;
  cls.name = in_.text("the class name");
  const std::int32_t count = in_.i32("the member count");
  // Each name takes at least its length byte, so more members than bytes left is impossible.
  // Checking first keeps the reserve below within the size of the stream.
  if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
    in_.fail("member count " + std::to_string(count) + " does not fit in the stream");
  }
  cls.member_names.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) cls.member_names.push_back(in_.text("a member name"));
  cls.typed = record == code(RecordType::ClassWithMembersAndTypes) || record == code(RecordType::SystemClassWithMembersAndTypes);
  if (cls.typed) {
    in_.need(static_cast<std::size_t>(count), "the member types");
    // The type bytes of all members come first and their details follow in the same order. For an
    // Int32, a String and a Class member that is three bytes, then the primitive code, then the
    // class name and library id.
    std::vector<std::uint8_t> binaries(in_.here(), in_.here() + count);
    in_.skip(static_cast<std::size_t>(count));
    cls.member_types.reserve(binaries.size());
    for (const std::uint8_t binary : binaries) {
      if (binary > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) in_.fail("invalid binary type " + std::to_string(binary));
      cls.member_types.push_back(member_type(binary));
    }
  }
  // The system class records carry no library id. In the others it comes after the member types,
  // so it cannot be read earlier.
  if (record == code(RecordType::ClassWithMembersAndTypes) || record == code(RecordType::ClassWithMembers)) {
    cls.library = library_id("the library id");
  }
  // Covers the object that this record itself describes; class_object() charges the ones that
  // reuse the class.
  charge_elements(static_cast<std::size_t>(count));
  const auto index = static_cast<ClassIndex>(classes_.size());
  classes_.push_back(std::move(cls));
  // Registered before the members are read, so that a nested object, such as the next item of a
  // linked list, can already reuse the class.
  metadata_.assign(id, index);
  return index;
}

NodeIndex Parser::class_object(std::uint8_t record) {
  std::int32_t id = 0;
  const ClassIndex cls_index = class_metadata(record, id);
  const NodeIndex index = define(id);
  const ClassInfo& cls = classes_[cls_index];
  const std::size_t count = cls.member_names.size();
  if (record == code(RecordType::ClassWithId)) charge_elements(count);
  const bool enclosing_owns = std::exchange(owning_members_, false);
  const std::size_t room = reservation(count);
  ValueList members(storage_.get(), storage_->take<Value>(room), room);
  for (std::size_t i = 0; i < count; ++i) {
    const MemberType* declared = cls.typed ? &cls.member_types[i] : nullptr;
    if (declared != nullptr && declared->binary == BinaryType::Primitive) {
      // The few types most members have are read here; the rest need checks of their own.
      switch (declared->primitive) {
        case PrimitiveType::Int32: members.emplace_back(std::in_place_type<std::int32_t>, in_.i32("a primitive value")); break;
        case PrimitiveType::Single: members.emplace_back(std::in_place_type<float>, in_.fixed<float>("a primitive value")); break;
        case PrimitiveType::Boolean: members.emplace_back(std::in_place_type<bool>, in_.u8("a Boolean") != 0); break;
        case PrimitiveType::Decimal: owning_members_ = true; [[fallthrough]];
        default: detail::append_primitive(in_, declared->primitive, members);
      }
    } else {
      value_record(members, declared, 0);
    }
  }
  if (!owning_members_) members.mark_owning_nothing();
  owning_members_ |= enclosing_owns;
  // Moved, not assigned: an assigned list would copy its values onto the heap.
  nodes_[index].body.emplace<ClassNode>(ClassNode{std::move(members), cls_index, id < 0});
  return index;
}

// Unlike class and array objects, the id is defined after the content, which is plain text and
// cannot refer back to it.
NodeIndex Parser::string_object() {
  const std::int32_t id = in_.i32("the object id");
  std::string value = in_.text("the string");
  const NodeIndex index = define(id);
  nodes_[index].body = StringNode{std::move(value)};
  return index;
}

// Reads the shape and element type for the record's form, works out the element count, then reads
// the elements. The array stays a local until it is complete, so nodes created by its elements
// cannot move it.
NodeIndex Parser::array_object(std::uint8_t record) {
  const std::int32_t id = in_.i32("the object id");
  ArrayNode array;
  auto read_length = [&] {
    const std::int32_t length = in_.i32("the array length");
    if (length < 0) in_.fail("negative array length " + std::to_string(length));
    return length;
  };
  switch (static_cast<RecordType>(record)) {
    case RecordType::ArraySinglePrimitive: {
      array.lengths = {read_length()};
      const std::uint8_t primitive = in_.u8("the element type");
      if (!is_value_primitive(primitive)) in_.fail("invalid primitive type " + std::to_string(primitive));
      array.element = {BinaryType::Primitive, static_cast<PrimitiveType>(primitive), {}, {}};
      break;
    }
    case RecordType::ArraySingleObject:
      array.lengths = {read_length()};
      array.element.binary = BinaryType::Object;
      break;
    case RecordType::ArraySingleString:
      array.lengths = {read_length()};
      array.element.binary = BinaryType::String;
      break;
    // Callers pass array records alone, so what is left is BinaryArray.
    default: {
      const std::uint8_t layout = in_.u8("the array type");
      if (layout > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        in_.fail("invalid binary array type " + std::to_string(layout));
      }
      // The three layouts with lower bounds follow the three without in the same order, so the
      // remainder gives the shape: 5 % 3 is 2, as for the plain rectangular layout.
      array.shape = static_cast<ArrayShape>(layout % 3);
      const std::int32_t rank = in_.i32("the array rank");
      // More than one dimension is allowed for rectangular arrays alone, and 32 is the platform's
      // limit.
      if (rank < 1 || rank > 32 || (array.shape != ArrayShape::Rectangular && rank != 1)) {
        in_.fail("invalid rank " + std::to_string(rank) + " for this array type");
      }
      array.lengths.clear();
      for (std::int32_t i = 0; i < rank; ++i) array.lengths.push_back(read_length());
      if (layout >= static_cast<std::uint8_t>(BinaryArrayType::SingleOffset)) {
        for (std::int32_t i = 0; i < rank; ++i) {
          const std::int32_t bound = in_.i32("the lower bounds");
          // Tests the highest index in 64 bits, where the sum cannot overflow. A bound of
          // 2147483647 is fine with length 1 and refused with length 2.
          if (static_cast<std::int64_t>(bound) + array.lengths[static_cast<std::size_t>(i)] - 1 >
              std::numeric_limits<std::int32_t>::max()) {
            in_.fail("lower bound " + std::to_string(bound) + " puts indices past 2^31 - 1");
          }
          array.lower_bounds.push_back(bound);
        }
      }
      const std::uint8_t binary = in_.u8("the element type");
      if (binary > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) in_.fail("invalid binary type " + std::to_string(binary));
      array.element = member_type(binary);
      break;
    }
  }
  std::uint64_t count = 1;
  for (const std::int32_t length : array.lengths) {
    count *= static_cast<std::uint64_t>(length);
    // Checked after each factor, so both operands stay below 2^31 and the 64-bit product cannot
    // wrap. Lengths 65536 and 65536 give 2^32 and are refused.
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      in_.fail("array of more than 2^31 - 1 elements");
    }
  }
  // Comes before the elements, so that one of them can refer to the array that holds it.
  const NodeIndex index = define(id);
  read_elements(array, static_cast<std::size_t>(count));
  nodes_[index].body = std::move(array);
  return index;
}

void Parser::read_elements(ArrayNode& array, std::size_t count) {
  charge_elements(count);
  if (array.element.binary == BinaryType::Primitive) {
    array.items = detail::read_primitive_items(in_, array.element.primitive, count);
    return;
  }
  std::vector<Value> values;
  values.reserve(reservation(count));
  while (values.size() < count) value_record(values, &array.element, count - values.size());
  array.items = std::move(values);
}

// How many values to make room for before reading `count` of them: no more than the bytes left
// can fill, and inside another record only a few, which grow as values arrive. Otherwise each
// level of a hostile nesting would reserve for the whole rest of the stream again.
std::size_t Parser::reservation(std::size_t count) const {
  constexpr std::size_t kNestedReservation = 1024;
  return std::min({count, in_.remaining(), depth_ == 0 ? count : kNestedReservation});
}

// Keeps one total for the whole stream, so many middling arrays are limited like a single large
// one. Callers charge before they reserve storage; reaching the limit exactly is allowed.
void Parser::charge_elements(std::size_t count) {
  elements_ += count;
  if (elements_ > limits_.max_elements) in_.fail("more than " + std::to_string(limits_.max_elements) + " members and elements");
}

}  // namespace

// Each call has a Parser of its own, so ids and budgets start afresh. A failure leaves by
// exception and no partial document is returned.
Document read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) { return Parser(bytes, limits).run(); }

}  // namespace nrbf
