#pragma once
// Fields declared once. A component (or a plain record nested in one) lists its fields in a
// single `Fields(FieldList&)` function:
//
//   void Fields(FieldList& f) override { f("CarName", CarName); f("aWheel", aWheel); }
//
// That one list drives cloning (copy, then re-point references into the copy), building from
// content files by field name, the state dump and the developer inspector.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;
using Json = nlohmann::json;
using RefRemap = std::unordered_map<Handle, Handle, HandleHash>;

// A content value that does not fit its field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What reading a field from content needs besides the value: how to find the object a path
// names (paths are relative to the root of the tree being built).
struct FieldReadContext {
  std::function<SceneObject*(std::string_view path)> resolveObject;
};

struct FieldOps {
  std::string_view kind;
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* field, const RefRemap& map);
  Json (*toJson)(const void* field);
  void (*fromJson)(void* field, const Json& value, const FieldReadContext& ctx);
};

template <class T, class Enable = void>
struct FieldTraits;  // specialised for every type a field may have

template <class T>
const FieldOps& OpsOf() {
  using Tr = FieldTraits<T>;
  static const FieldOps ops{
      Tr::kKind,
      [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); },
      [](void* f, const RefRemap& m) { Tr::Remap(*static_cast<T*>(f), m); },
      [](const void* f) -> Json { return Tr::ToJson(*static_cast<const T*>(f)); },
      [](void* f, const Json& v, const FieldReadContext& c) { Tr::FromJson(*static_cast<T*>(f), v, c); },
  };
  return ops;
}

struct FieldInfo {
  std::string_view name;
  void* address;
  const FieldOps* ops;
};

class FieldList {
 public:
  template <class T>
  void operator()(std::string_view name, T& field) {
    fields_.push_back({name, &field, &OpsOf<T>()});
  }
  const std::vector<FieldInfo>& Items() const { return fields_; }
  const FieldInfo* Find(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

 private:
  std::vector<FieldInfo> fields_;
};

// A plain record nested in a component: a copyable struct with its own field list.
template <class T>
concept FieldRecord = std::is_copy_assignable_v<T> && requires(T& t, FieldList& l) { t.Fields(l); };

// Enumerations name their values once (values 0, 1, 2, ... in order):
//   enum class Location { FrontLeft, FrontRight };
//   WRENCHLY_ENUM_NAMES(Location, "FrontLeft", "FrontRight")
#define WRENCHLY_ENUM_NAMES(E, ...)                                      \
  inline std::span<const std::string_view> EnumNames(E) {               \
    static constexpr std::string_view kNames[] = {__VA_ARGS__};          \
    return kNames;                                                       \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

// The name of an enumeration value, or its number when it has none.
template <class E>
std::string EnumToString(E value) {
  auto i = static_cast<int64_t>(value);
  if constexpr (NamedEnum<E>) {
    auto names = EnumNames(E{});
    if (i >= 0 && i < static_cast<int64_t>(names.size())) return std::string(names[static_cast<size_t>(i)]);
  }
  return std::to_string(i);
}

template <class E>
bool EnumFromString(std::string_view text, E& out) {
  if constexpr (NamedEnum<E>) {
    auto names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == text) {
        out = static_cast<E>(i);
        return true;
      }
  }
  return false;
}

// --- leaf types ---

template <class T>
struct PlainFieldTraits {
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static constexpr std::string_view kKind = "bool";
  static Json ToJson(bool v) { return v; }
  static void FromJson(bool& f, const Json& v, const FieldReadContext&);
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainFieldTraits<T> {
  static constexpr std::string_view kKind = "int";
  static Json ToJson(T v) { return v; }
  static void FromJson(T& f, const Json& v, const FieldReadContext&) {
    if (!v.is_number_integer()) throw FieldError("expected an integer, got " + v.dump());
    f = v.get<T>();
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainFieldTraits<T> {
  static constexpr std::string_view kKind = "float";
  static Json ToJson(T v) { return v; }
  static void FromJson(T& f, const Json& v, const FieldReadContext&) {
    if (!v.is_number()) throw FieldError("expected a number, got " + v.dump());
    f = v.get<T>();
  }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static constexpr std::string_view kKind = "string";
  static Json ToJson(const std::string& v) { return v; }
  static void FromJson(std::string& f, const Json& v, const FieldReadContext&);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainFieldTraits<E> {
  static constexpr std::string_view kKind = "enum";
  static Json ToJson(E v) { return EnumToString(v); }
  static void FromJson(E& f, const Json& v, const FieldReadContext&) {
    if (v.is_number_integer()) {
      f = static_cast<E>(v.get<int64_t>());
    } else if (!v.is_string() || !EnumFromString(v.get<std::string>(), f)) {
      throw FieldError("not a value of this enumeration: " + v.dump());
    }
  }
};

template <>
struct FieldTraits<Vector2> : PlainFieldTraits<Vector2> {
  static constexpr std::string_view kKind = "vector2";
  static Json ToJson(Vector2 v) { return Json::array({v.x, v.y}); }
  static void FromJson(Vector2& f, const Json& v, const FieldReadContext&);
};

template <>
struct FieldTraits<Vector3> : PlainFieldTraits<Vector3> {
  static constexpr std::string_view kKind = "vector3";
  static Json ToJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
  static void FromJson(Vector3& f, const Json& v, const FieldReadContext&);
};

// Content writes rotations as Euler angles [x, y, z] (degrees) or a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quaternion> : PlainFieldTraits<Quaternion> {
  static constexpr std::string_view kKind = "quaternion";
  static Json ToJson(Quaternion q) { return Json::array({q.x, q.y, q.z, q.w}); }
  static void FromJson(Quaternion& f, const Json& v, const FieldReadContext&);
};

// Colours as "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static constexpr std::string_view kKind = "color";
  static Json ToJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void FromJson(Color& f, const Json& v, const FieldReadContext&);
};

// --- composites ---

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr std::string_view kKind = "list";
  static void Remap(std::vector<T>& list, const RefRemap& m) {
    for (auto& e : list) FieldTraits<T>::Remap(e, m);
  }
  static Json ToJson(const std::vector<T>& list) {
    Json out = Json::array();
    for (const auto& e : list) out.push_back(FieldTraits<T>::ToJson(e));
    return out;
  }
  static void FromJson(std::vector<T>& list, const Json& v, const FieldReadContext& c) {
    if (!v.is_array()) throw FieldError("expected a list, got " + v.dump());
    list.clear();
    list.reserve(v.size());
    for (const auto& e : v) {
      T item{};
      FieldTraits<T>::FromJson(item, e, c);
      list.push_back(std::move(item));
    }
  }
};

// Reads content fields into a field list; unknown names are errors so typos never pass silently.
void ReadFields(const FieldList& list, const Json& object, const FieldReadContext& ctx);
Json FieldsToJson(const FieldList& list);
void RemapFields(const FieldList& list, const RefRemap& map);

template <FieldRecord T>
struct FieldTraits<T> {
  static constexpr std::string_view kKind = "record";
  static void Remap(T& r, const RefRemap& m) {
    FieldList l;
    r.Fields(l);
    RemapFields(l, m);
  }
  static Json ToJson(const T& r) {
    FieldList l;
    const_cast<T&>(r).Fields(l);
    return FieldsToJson(l);
  }
  static void FromJson(T& r, const Json& v, const FieldReadContext& c) {
    if (!v.is_object()) throw FieldError("expected an object, got " + v.dump());
    FieldList l;
    r.Fields(l);
    ReadFields(l, v, c);
  }
};

}  // namespace engine
