#pragma once
// References as fields: cloning re-points them into the copy, content names their target by
// path ("Body/HubDummy", relative to the root of the tree being built), dumps show that path.
#include "engine/scene/scene_object.h"

namespace engine {

std::string RefTargetPath(const Object* target);

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr std::string_view kKind = "ref";
  static void Remap(Ref<T>& r, const RefRemap& m) {
    auto it = m.find(r.GetHandle());
    if (it != m.end()) r.SetHandle(it->second);
  }
  static Json ToJson(const Ref<T>& r) {
    T* t = r.Get();
    return t ? Json(RefTargetPath(t)) : Json(nullptr);
  }
  static void FromJson(Ref<T>& r, const Json& v, const FieldReadContext& c) {
    if (v.is_null()) {
      r = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldError("expected the path of an object, got " + v.dump());
    std::string path = v.get<std::string>();
    SceneObject* o = c.resolveObject ? c.resolveObject(path) : nullptr;
    if (!o) throw FieldError("no object at \"" + path + "\"");
    if constexpr (std::is_same_v<T, SceneObject>) {
      r = o;
    } else {
      T* t = o->GetComponent<T>();
      if (!t) {
        std::string type = "such component";
        if constexpr (requires { T::kTypeName; }) type = std::string(T::kTypeName);
        throw FieldError("\"" + path + "\" has no " + type);
      }
      r = t;
    }
  }
};

}  // namespace engine
