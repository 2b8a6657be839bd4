// How each C++ type maps onto the graph. A Codec<T> gives the .NET type T stands for, writes a
// T as a graph value and reads it back:
//   primitives (bool, std::int32_t, float, nrbf::DateTime, ...)   the format's primitives
//   std::string / std::optional<std::string>                      string objects (the optional may be null)
//   enums declaring nrbf_enum()                                  objects of the enum's class with one member value__
//   records declaring nrbf_layout()                               class objects, or inline value types (structs)
//   std::optional<Record>                                         a class object or null
//   std::shared_ptr<Record>                                       a class object that may be shared (written once)
//   std::vector<T>                                                an array T[]
// nrbf/binding/list.hpp adds the platform's generic list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "nrbf/binding/context.hpp"
#include "nrbf/primitive.hpp"

namespace nrbf {

template <class T>
struct Codec;

// ---- declarations a record or an enum makes ----

template <class T, class M, class C = Codec<M>>
struct Field {
  using member_type = M;
  using codec = C;
  std::string_view name;
  M T::*member;
};

// One member: its name in the stream and the C++ member that holds it.
template <class T, class M>
constexpr Field<T, M> field(std::string_view name, M T::*member) {
  return {name, member};
}

// A member written and read with another codec than its type's own, e.g. EmptyAsNull.
template <class C, class T, class M>
constexpr Field<T, M, C> field_as(std::string_view name, M T::*member) {
  return {name, member};
}

enum class Kind { Class, Struct };

template <class T, class... Fields>
struct Layout {
  std::string_view name;     // the class name as serialized: "Namespace.Outer+Inner"
  std::string_view library;  // the assembly; empty for the core library's classes
  Kind kind;
  std::tuple<Fields...> fields;
};

// A class (a reference type): written once per object and referenced after.
template <class T, class... F>
constexpr Layout<T, F...> record(std::string_view name, std::string_view library, F... fields) {
  return {name, library, Kind::Class, std::tuple<F...>(fields...)};
}

// A struct (a value type): written inline wherever a member holds it.
template <class T, class... F>
constexpr Layout<T, F...> value_record(std::string_view name, std::string_view library, F... fields) {
  return {name, library, Kind::Struct, std::tuple<F...>(fields...)};
}

// A type that cannot carry a static nrbf_layout() (it belongs to code that knows nothing of the
// stream) gets its layout from a free function found by argument-dependent lookup:
//   constexpr auto nrbf_layout(nrbf::type_tag<Part>) { return nrbf::record<Part>(...); }
template <class T>
struct type_tag {};

struct EnumName {
  std::string_view name;
  std::string_view library;
  // When set, reading refuses values outside 0 .. defined_values - 1 (the platform itself
  // accepts any value; a reader that indexes by the value wants them refused).
  std::int64_t defined_values = 0;
};

template <class T>
concept Record = requires { T::nrbf_layout(); } || requires { nrbf_layout(type_tag<T>{}); };

template <Record T>
constexpr auto layout_of() {
  if constexpr (requires { T::nrbf_layout(); }) {
    return T::nrbf_layout();
  } else {
    return nrbf_layout(type_tag<T>{});
  }
}

template <class E>
concept Enum = std::is_enum_v<E> && requires(E e) {
  { nrbf_enum(e) } -> std::convertible_to<EnumName>;
};

// ---- helpers shared by codecs ----

namespace binding_detail {

std::string describe(const Graph& graph, const Value& value);

inline DotNetType class_type(std::string_view name, std::string_view library) {
  return {library.empty() ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::Null, std::string(name),
          std::string(library), false};
}

struct ClassShape {
  DotNetType type;
  std::vector<std::string> member_names;
  std::vector<DotNetType> member_types;
};

template <class T, class Describe>
ClassIndex class_index(GraphBuilder& builder, Describe describe) {
  const TypeSlot key = type_slot<T>();
  if (const auto found = builder.find_class(key)) return *found;
  const ClassShape shape = describe();
  return builder.class_of(key, shape.type, shape.member_names, shape.member_types);
}

// The value unused slots of an array hold: the default of a value type, null otherwise.
template <class T>
Value spare(GraphBuilder& builder) {
  if constexpr (Codec<T>::kValueType) {
    return Codec<T>::write(builder, T{});
  } else {
    return Null{};
  }
}

template <class T>
void build_array(GraphBuilder& builder, const std::vector<T>& items, std::size_t length, NodeIndex into) {
  if (length > 0x7FFF'FFFFu) throw BindError("array longer than 2^31 - 1");
  static const DotNetType element = Codec<T>::type();
  ArrayNode array;
  array.shape = element.array ? ArrayShape::Jagged : ArrayShape::Single;
  array.lengths = {static_cast<std::int32_t>(length)};
  array.element = builder.member_type(element);
  if constexpr (Primitive<T>) {
    std::vector<T> values(items.begin(), items.end());
    values.resize(length);
    array.items = PrimitiveItems(std::move(values));
  } else {
    std::vector<Value> values;
    values.reserve(length);
    for (const T& item : items) values.push_back(Codec<T>::write(builder, item));
    while (values.size() < length) values.push_back(spare<T>(builder));
    array.items = std::move(values);
  }
  builder.graph().nodes[into].body = std::move(array);
}

template <class T>
void read_array_items(GraphView& view, const ArrayNode& array, std::size_t count, std::vector<T>& out) {
  view.charge(count * sizeof(T));
  out.clear();
  out.reserve(count);
  if (const auto* items = std::get_if<PrimitiveItems>(&array.items)) {
    if constexpr (Primitive<T>) {
      if (const auto* typed = std::get_if<std::vector<T>>(items)) {
        out.assign(typed->begin(), typed->begin() + static_cast<std::ptrdiff_t>(count));
        return;
      }
    }
    view.fail("an array of " + std::string(primitive_name(primitive_type_of(*items))) + " where " + Codec<T>::type().name +
              " elements are expected");
  }
  const auto& values = std::get<std::vector<Value>>(array.items);
  for (std::size_t i = 0; i < count; ++i) {
    Nested<GraphView> nested(view, "[]");
    T item{};
    Codec<T>::read(view, values[i], item);
    out.push_back(std::move(item));
  }
}

}  // namespace binding_detail

// ---- codecs ----

template <Primitive T>
struct Codec<T> {
  static constexpr bool kValueType = true;
  static DotNetType type() {
    return {BinaryType::Primitive, primitive_code_v<T>, std::string(primitive_system_name(primitive_code_v<T>)), {}, false};
  }
  static Value write(GraphBuilder&, const T& value) { return Value(value); }
  static void read(GraphView& view, const Value& value, T& out) {
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) {
      view.fail(std::string(primitive_name(primitive_code_v<T>)) + " expected, found " + binding_detail::describe(view.graph(), value));
    }
    out = *held;
  }
};

template <>
struct Codec<std::string> {
  static constexpr bool kValueType = false;
  static DotNetType type() { return {BinaryType::String, PrimitiveType::Null, "System.String", {}, false}; }
  static Value write(GraphBuilder& builder, const std::string& value) { return builder.string(value); }
  // A null string reads as empty; use std::optional<std::string> to tell them apart.
  static void read(GraphView& view, const Value& value, std::string& out) {
    if (std::holds_alternative<Null>(value)) {
      out.clear();
    } else if (const std::string* text = view.graph().string_at(value)) {
      view.charge(text->size());
      out = *text;
    } else {
      view.fail("string expected, found " + binding_detail::describe(view.graph(), value));
    }
  }
};

// A string member whose empty value is written as null, for members the platform leaves unset.
struct EmptyAsNull {
  static constexpr bool kValueType = false;
  static DotNetType type() { return Codec<std::string>::type(); }
  static Value write(GraphBuilder& builder, const std::string& value) {
    return value.empty() ? Value(Null{}) : Codec<std::string>::write(builder, value);
  }
  static void read(GraphView& view, const Value& value, std::string& out) { Codec<std::string>::read(view, value, out); }
};

template <class T>
struct Codec<std::optional<T>> {
  static_assert(!Codec<T>::kValueType, "only references (strings, classes, arrays, lists) can be null");
  static constexpr bool kValueType = false;
  static DotNetType type() { return Codec<T>::type(); }
  static Value write(GraphBuilder& builder, const std::optional<T>& value) {
    return value ? Codec<T>::write(builder, *value) : Value(Null{});
  }
  static void read(GraphView& view, const Value& value, std::optional<T>& out) {
    if (std::holds_alternative<Null>(value)) {
      out.reset();
      return;
    }
    Codec<T>::read(view, value, out.emplace());
  }
};

template <Enum E>
struct Codec<E> {
  using Underlying = std::underlying_type_t<E>;
  static constexpr bool kValueType = true;
  static constexpr EnumName kName = nrbf_enum(E{});
  static DotNetType type() { return binding_detail::class_type(kName.name, kName.library); }
  static Value write(GraphBuilder& builder, const E& value) {
    const ClassIndex cls = binding_detail::class_index<E>(builder, [] {
      return binding_detail::ClassShape{type(), {"value__"}, {Codec<Underlying>::type()}};
    });
    const NodeIndex node = builder.new_node();
    ValueList members = builder.member_list();
    members.emplace_back(static_cast<Underlying>(value));
    builder.graph().nodes[node].body.template emplace<ClassNode>(ClassNode{std::move(members), cls, true});
    return Ref{node};
  }
  static void read(GraphView& view, const Value& value, E& out) {
    static const std::vector<std::string_view> kMembers = {"value__"};
    const auto& [object, slots] = view.object(value, type_slot<E>(), kName.name, kMembers);
    const auto& slot = slots[0];
    if (!slot) view.fail(std::string(kName.name) + " has no value__");
    Underlying raw{};
    Codec<Underlying>::read(view, object.members[*slot], raw);
    if (kName.defined_values > 0 && (static_cast<std::int64_t>(raw) < 0 || static_cast<std::int64_t>(raw) >= kName.defined_values)) {
      view.fail("value " + std::to_string(static_cast<std::int64_t>(raw)) + " is not one of the " +
                std::to_string(kName.defined_values) + " values of " + std::string(kName.name));
    }
    out = static_cast<E>(raw);
  }
};

template <Record T>
struct Codec<T> {
  static constexpr auto kLayout = layout_of<T>();
  static constexpr bool kValueType = kLayout.kind == Kind::Struct;

  static DotNetType type() { return binding_detail::class_type(kLayout.name, kLayout.library); }

  static void build(GraphBuilder& builder, const T& value, NodeIndex into) {
    Nested<GraphBuilder> nested(builder);
    const ClassIndex cls = binding_detail::class_index<T>(builder, [] {
      return std::apply(
          [](const auto&... fields) {
            return binding_detail::ClassShape{
                type(), {std::string(fields.name)...}, {std::decay_t<decltype(fields)>::codec::type()...}};
          },
          kLayout.fields);
    });
    ValueList members = builder.member_list();
    members.reserve(std::tuple_size_v<decltype(kLayout.fields)>);
    std::apply(
        [&](const auto&... fields) {
          (members.push_back(std::decay_t<decltype(fields)>::codec::write(builder, value.*(fields.member))),
           ...);
        },
        kLayout.fields);
    // Moved, not assigned: an assigned list would copy its values onto the heap.
    builder.graph().nodes[into].body.template emplace<ClassNode>(ClassNode{std::move(members), cls, kValueType});
  }

  static Value write(GraphBuilder& builder, const T& value) {
    const NodeIndex node = builder.new_node();
    build(builder, value, node);
    return Ref{node};
  }

  // Members are matched by name; a member the stream lacks keeps its default.
  static void read(GraphView& view, const Value& value, T& out) {
    view.charge(sizeof(T));
    static const std::vector<std::string_view> kNames =
        std::apply([](const auto&... fields) { return std::vector<std::string_view>{fields.name...}; }, kLayout.fields);
    const GraphView::Bound bound = view.object(value, type_slot<T>(), kLayout.name, kNames);
    std::size_t i = 0;
    std::apply([&](const auto&... fields) { (read_field(view, bound.object, bound.slots[i++], fields, out), ...); },
               kLayout.fields);
  }

 private:
  template <class F>
  static void read_field(GraphView& view, const ClassNode& object, std::optional<std::size_t> slot, const F& field, T& out) {
    if (!slot) return;
    Nested<GraphView> nested(view, field.name);
    F::codec::read(view, object.members[*slot], out.*(field.member));
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
  static constexpr bool kValueType = false;
  static DotNetType type() { return Codec<T>::type(); }
  static Value write(GraphBuilder& builder, const std::shared_ptr<T>& value) {
    if (!value) return Null{};
    if (const auto node = builder.shared(value.get())) return Ref{*node};
    const NodeIndex node = builder.new_node();
    builder.remember(value.get(), node);
    Codec<T>::build(builder, *value, node);
    return Ref{node};
  }
  static void read(GraphView& view, const Value& value, std::shared_ptr<T>& out) {
    if (std::holds_alternative<Null>(value)) {
      out.reset();
      return;
    }
    const auto* ref = std::get_if<Ref>(&value);
    if (ref == nullptr) view.fail("object expected, found " + binding_detail::describe(view.graph(), value));
    if (auto known = view.shared(ref->node, typeid(T))) {
      out = std::static_pointer_cast<T>(known);
      return;
    }
    auto object = std::make_shared<T>();
    view.remember(ref->node, typeid(T), object);  // before the members, so that cycles close
    Codec<T>::read(view, value, *object);
    out = std::move(object);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr bool kValueType = false;
  static DotNetType type() {
    const DotNetType element = Codec<T>::type();
    DotNetType array{BinaryType::Class, PrimitiveType::Null, element.name + "[]", element.library, true};
    switch (element.binary) {
      case BinaryType::Primitive:
        array.binary = BinaryType::PrimitiveArray;
        array.primitive = element.primitive;
        break;
      case BinaryType::String: array.binary = BinaryType::StringArray; break;
      case BinaryType::Object: array.binary = BinaryType::ObjectArray; break;
      default: array.binary = element.library.empty() ? BinaryType::SystemClass : BinaryType::Class; break;
    }
    return array;
  }
  static void build(GraphBuilder& builder, const std::vector<T>& value, NodeIndex into) {
    binding_detail::build_array(builder, value, value.size(), into);
  }
  static Value write(GraphBuilder& builder, const std::vector<T>& value) {
    const NodeIndex node = builder.new_node();
    build(builder, value, node);
    return Ref{node};
  }
  static void read(GraphView& view, const Value& value, std::vector<T>& out) {
    const ArrayNode& array = view.array(value);
    if (array.lengths.size() != 1) view.fail("a multi-dimensional array where a single-dimension one is expected");
    binding_detail::read_array_items(view, array, array.size(), out);
  }
};

}  // namespace nrbf
