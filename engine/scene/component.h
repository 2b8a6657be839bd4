#pragma once
// Components: the behaviour attached to scene objects. A component overrides only the
// callbacks it needs; only components that override a per-frame or per-step callback are
// ticked. Callbacks of a component whose object is hidden (or that is disabled) do not run.
//
//   class Spinner : public engine::Component {
//     WRENCHLY_COMPONENT(Spinner)
//    public:
//     float speed = 90;
//     void Fields(engine::FieldList& f) override { f("speed", speed); }
//     void Update() override { transform().Rotate({0, speed * world().time().deltaTime, 0}); }
//   };
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
class World;

// What the runtime knows of a component type: its name, how to make one, which callbacks it has.
struct ComponentType {
  std::string_view name;
  std::unique_ptr<Component> (*create)();
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasOnGUI = false;
  const std::type_info* info = nullptr;  // the class this type was made for
  uint32_t index = 0;                    // distinct for every type, in the order they became known

  template <class T>
  static const ComponentType& Of();
  // Types become known by name the first time Of<T>() runs (folders register theirs at start).
  static const ComponentType* Find(std::string_view name);
  static void Register(const ComponentType& type);

 private:
  static inline uint32_t typesMade = 0;
};

// The component as a T, or null. Scene queries ask this of every component they pass, and a
// dynamic_cast compares type names: whether a type is a T is decided by one cast the first
// time the type is met and then read from a table. A class derived from a component type
// without its own WRENCHLY_COMPONENT shares its base's entry, so it is always cast.
template <class T>
T* ComponentCast(Component* c);

class Component : public Object {
 public:
  ~Component() override = default;

  virtual const ComponentType& Type() const = 0;
  std::string_view TypeName() const { return Type().name; }
  // Every field, once; see fields.h.
  virtual void Fields(FieldList&) {}

  // --- callbacks, in frame order ---
  virtual void Awake() {}      // creation step: once, when first active in the hierarchy
  virtual void OnEnable() {}   // shown
  virtual void Start() {}      // once, before the first per-frame step
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}  // hidden
  virtual void OnDestroy() {}

  SceneObject& gameObject() const { return *object_; }
  // Read many times a frame (the physics sync, every part's own code): no call, no lookup.
  Transform& transform() const { return *transform_; }
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Destroyed this frame; gone at its end.
  bool destroyQueued() const { return destroyQueued_; }
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component; stopped when its object is hidden or destroyed.
  RoutineId StartRoutine(Routine routine, std::string label = {});
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Timed calls: run `method` of this component after `seconds` of scaled time. They fire even
  // while the object is hidden, and are dropped when the component is destroyed.
  template <class T>
  void Invoke(void (T::*method)(), float seconds);
  template <class T>
  bool IsInvoking(void (T::*method)()) const;
  template <class T>
  void CancelInvoke(void (T::*method)());
  void CancelInvoke();

 private:
  friend class World;
  friend class SceneObject;
  void InvokeImpl(std::string key, std::function<void()> fn, float seconds);
  bool IsInvokingImpl(const std::string& key) const;
  void CancelInvokeImpl(const std::string& key);
  template <class M>
  static std::string MethodKey(M m) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &m, sizeof(M));
    return key;
  }

  SceneObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's own, kept for as long as the component is on it
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool awaitingConstruction_ = false;  // made inside a construction: creation step waits for its end
};

// Put this first in a component class: it names the type and lets the runtime see which
// callbacks the class overrides.
#define WRENCHLY_COMPONENT(T)                                                         \
 public:                                                                              \
  static constexpr std::string_view kTypeName = #T;                                   \
  const ::engine::ComponentType& Type() const override { return ::engine::ComponentType::Of<T>(); } \
  friend struct ::engine::ComponentType;                                              \
                                                                                      \
 private:

template <class T>
const ComponentType& ComponentType::Of() {
  static_assert(std::is_base_of_v<Component, T>);
  static const ComponentType type = [] {
    ComponentType t;
    t.name = T::kTypeName;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    else
      t.create = nullptr;
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
    t.info = &typeid(T);
    t.index = ++typesMade;
    return t;
  }();
  static const bool registered = (Register(type), true);
  (void)registered;
  return type;
}

template <class T>
T* ComponentCast(Component* c) {
  const ComponentType& type = c->Type();
  if (&typeid(*c) != type.info) return dynamic_cast<T*>(c);
  static std::vector<signed char> isT;  // by type index: 0 not known yet, 1 a T, -1 not
  if (type.index >= isT.size()) isT.resize(type.index + 1, 0);
  signed char& known = isT[type.index];
  if (known == 0) known = dynamic_cast<T*>(c) ? 1 : -1;
  if (known < 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

template <class T>
void Component::Invoke(void (T::*method)(), float seconds) {
  T* self = static_cast<T*>(this);
  InvokeImpl(MethodKey(method), [self, method] { (self->*method)(); }, seconds);
}
template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
  return IsInvokingImpl(MethodKey(method));
}
template <class T>
void Component::CancelInvoke(void (T::*method)()) {
  CancelInvokeImpl(MethodKey(method));
}

}  // namespace engine
