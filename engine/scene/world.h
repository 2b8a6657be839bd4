#pragma once
// The world: one scene with its frame loop. A frame runs, in order:
//   input -> fixed steps (0.02 s of scaled time each, with physics) -> per-frame step ->
//   routines and timed calls -> late step -> render -> GUI pass -> destroys.
// An exception thrown by one callback is logged as an error and the frame goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/ref_field.h"
#include "engine/scene/scene_object.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  std::vector<SceneObject*> Roots() const;
  // Queued: the object (and its children) goes at the end of the frame; hidden callbacks first.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // At once; for builders and teardown, never from inside a callback of the doomed object.
  void DestroyImmediate(SceneObject& object);

  // Copies `original` and everything under it, with all declared fields; references that
  // point into the copied tree are re-pointed to the copies, the rest stay. The copy goes
  // under `parent` (null: a root) keeping the original's world pose, and its creation steps
  // run when it is active in the hierarchy.
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Clone(const SceneObject& original, SceneObject* parent, Vector3 position, Quaternion rotation);

  // While a construction lasts, creation steps wait, so builders can set fields first; they run
  // in creation order when the outermost construction ends.
  class Construction {
   public:
    explicit Construction(World& w) : world_(w) { ++world_.constructionDepth_; }
    ~Construction() { world_.EndConstruction(); }
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

   private:
    World& world_;
  };

  // --- queries ---
  // First object in hierarchy order whose path ends with `path` ("MapScreen/BackButton").
  SceneObject* Find(std::string_view path, bool includeInactive = false) const;
  std::vector<SceneObject*> FindAll(std::string_view path, bool includeInactive = false) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (Transform* r : roots_)
      if (T* t = r->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllOf(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* r : roots_)
      for (T* t : r->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  // Pre-order over the whole scene, roots in order.
  template <class F>
  void VisitAll(bool includeInactive, F&& visit) const {
    for (Transform* r : roots_)
      if (!r->gameObject().VisitHierarchy(includeInactive, visit)) return;
  }

  // --- frame ---
  void Step(float frameSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }

  // Engine services hook into the frame here (physics on fixed steps, the renderer, ...).
  Event<> onInputPhase;
  Event<> onPhysicsStep;
  Event<> onRender;
  Event<> onGuiPass;
  Event<> onEndOfFrame;

  size_t ObjectCount() const { return owned_.size(); }
  // Counts objects and components made, destroyed, shown, hidden, enabled or disabled, and
  // objects moved to another parent: what is in the scene is as it was while this stays.
  uint64_t StructureChanges() const { return structureChanges_; }
  void CountStructureChange() { ++structureChanges_; }
  // Distinct for every world the process makes, so what is kept about one world (with its
  // StructureChanges) is never taken for another made at the same address.
  uint64_t Serial() const { return serial_; }
  size_t TimedCallCount() const { return timedCalls_.size(); }

 private:
  uint64_t structureChanges_ = 0;
  uint64_t serial_;
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  struct TimedCall {
    Handle owner;
    std::string key;
    double due;
    std::function<void()> fn;
    uint64_t order;
  };

  void Reparent(SceneObject& object, SceneObject* parent);
  void RefreshActivation(SceneObject& root);
  void AddTimedCall(Handle owner, std::string key, std::function<void()> fn, float seconds);
  bool HasTimedCall(Handle owner, const std::string* key) const;
  void CancelTimedCalls(Handle owner, const std::string* key);
  void OnComponentAdded(Component& c);
  void ActivateComponent(Component& c);
  void DisableComponent(Component& c, bool objectHidden);
  void EndConstruction();
  void RunStarts();
  void RunTimedCalls();
  void FlushDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  void ForgetComponent(Component& c);
  SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, RefRemap& map,
                         std::vector<std::pair<const Component*, Component*>>& pairs);
  template <class F>
  void Guard(Component& c, std::string_view callback, F&& f);
  template <class F>
  void Tick(std::vector<Component*>& list, std::string_view callback, F&& f);

  Time time_;
  Random random_;
  Input input_;
  RoutineScheduler routines_{time_};

  std::vector<std::unique_ptr<SceneObject>> owned_;
  std::vector<Transform*> roots_;  // root objects in order
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, guiDrawers_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Handle> pendingAwake_;
  std::vector<Handle> pendingDestroy_;
  std::vector<TimedCall> timedCalls_;
  uint64_t timedCallOrder_ = 0;
  double fixedAccumulator_ = 0;
  int constructionDepth_ = 0;
  bool tickListsDirty_ = false;
};

// The first live component of type T in the scene, cached: what the game's `Instance`
// accessors use.
template <class T>
class SceneInstance {
 public:
  T* Get(const World& world) {
    if (T* t = cached_.Get()) return t;
    T* t = world.FindFirst<T>(true);
    cached_ = t;
    return t;
  }

 private:
  Ref<T> cached_;
};

}  // namespace engine
