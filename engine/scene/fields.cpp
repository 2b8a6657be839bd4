/*
 * Turns JSON content into typed field values and back, and re-points references after cloning.
 * ReadFields finds the field for each key and hands the value to that type's FromJson through its
 * function table; nested records come back through ReadFields, so reading is recursive. A value of
 * the wrong shape raises FieldError, and the keys are put in front of the message on the way out.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Both bounds are inclusive. Callers index the result unchecked, so minCount must cover the
// elements they read unconditionally.
std::vector<float> Numbers(const Json& v, size_t minCount, size_t maxCount, std::string_view what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    throw FieldError(fmt::format("expected {} as a list of {} to {} numbers, got {}", what, minCount, maxCount, v.dump()));
  std::vector<float> out;
  for (const auto& e : v) {
    if (!e.is_number()) throw FieldError(fmt::format("expected {} as numbers, got {}", what, v.dump()));
    out.push_back(e.get<float>());
  }
  return out;
}

}  // namespace

void FieldTraits<bool>::FromJson(bool& f, const Json& v, const FieldReadContext&) {
  if (!v.is_boolean()) throw FieldError("expected true or false, got " + v.dump());
  f = v.get<bool>();
}

void FieldTraits<std::string>::FromJson(std::string& f, const Json& v, const FieldReadContext&) {
  if (!v.is_string()) throw FieldError("expected a text, got " + v.dump());
  f = v.get<std::string>();
}

void FieldTraits<Vector2>::FromJson(Vector2& f, const Json& v, const FieldReadContext&) {
  auto n = Numbers(v, 2, 2, "a 2D vector");
  f = {n[0], n[1]};
}

void FieldTraits<Vector3>::FromJson(Vector3& f, const Json& v, const FieldReadContext&) {
  auto n = Numbers(v, 3, 3, "a vector");
  f = {n[0], n[1], n[2]};
}

void FieldTraits<Quaternion>::FromJson(Quaternion& f, const Json& v, const FieldReadContext&) {
  auto n = Numbers(v, 3, 4, "a rotation");
  f = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion{n[0], n[1], n[2], n[3]}.Normalized();
}

void FieldTraits<Color>::FromJson(Color& f, const Json& v, const FieldReadContext&) {
  if (v.is_string()) {
    // Negative channels cannot come from hex digits, so getting this fallback back means the text
    // did not parse.
    Color bad{-1, -1, -1, -1};
    Color c = Color::FromHex(v.get<std::string>().c_str(), bad);
    if (c == bad) throw FieldError("expected a colour like \"#FF8A1F\", got " + v.dump());
    f = c;
    return;
  }
  auto n = Numbers(v, 3, 4, "a colour");
  f = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void ReadFields(const FieldList& list, const Json& object, const FieldReadContext& ctx) {
  // Json keeps its keys sorted, so fields are set in that order, not as written. Fields without a
  // key keep their value.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const FieldInfo* f = list.Find(it.key());
    if (!f) throw FieldError("no field named \"" + it.key() + "\"");
    try {
      f->ops->fromJson(f->address, it.value(), ctx);
    } catch (const FieldError& e) {
      // Nesting builds a trail such as "Wheel: Radius: expected a number, got true". Fields read
      // before the failure keep their new values.
      throw FieldError(it.key() + ": " + e.what());
    }
  }
}

Json FieldsToJson(const FieldList& list) {
  Json out = Json::object();
  for (const auto& f : list.Items()) out[std::string(f.name)] = f.ops->toJson(f.address);
  return out;
}

void RemapFields(const FieldList& list, const RefRemap& map) {
  for (const auto& f : list.Items()) f.ops->remap(f.address, map);
}

}  // namespace engine
