/*
 * Owns the scene's objects and drives their components through creation, frames and destruction.
 * Components that ask for ticks are entered in one list per callback, and Step walks those lists
 * in a fixed order between starts, routines, timed calls and engine events. Flags on each
 * component record which callbacks it has had, so showing, hiding and destroying can be repeated
 * without running one twice. Since a callback may change the scene, waiting work is mostly kept as
 * handles or refs and resolved just before use, and queued destroys wait for the end of the frame.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

World::World() {
  // Shared by all worlds in the process; the first one gets serial 1.
  static uint64_t made = 0;
  serial_ = ++made;
}

World::~World() {
  // Tear down without callbacks into a half-destroyed scene: routines first, then objects.
  routines_.StopAll({});
  timedCalls_.clear();
  for (auto& o : owned_)
    for (auto& c : o->components_) routines_.StopAll(c->GetHandle());
  // These point into the objects that owned_ frees next.
  roots_.clear();
  owned_.clear();
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *obj;
  ++structureChanges_;
  // Records the slot the object is about to take in owned_, so DestroyNow can remove it without a
  // search.
  o.ownedIndex_ = owned_.size();
  owned_.push_back(std::move(obj));
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
  } else {
    roots_.push_back(&o.transform_);
  }
  o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
  return o;
}

// Moves the object to the end of its new parent's children, or of the roots. The sibling list
// depends on the current parent, so the object must leave the old list before parent_ changes and
// join the new one after.
void World::Reparent(SceneObject& o, SceneObject* parent) {
  auto& oldList = o.transform_.SiblingList();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &o.transform_), oldList.end());
  o.transform_.parent_ = parent ? &parent->transform_ : nullptr;
  o.transform_.SiblingList().push_back(&o.transform_);
  RefreshActivation(o);
}

void World::RefreshActivation(SceneObject& root) {
  ++structureChanges_;
  // Flags first for the whole subtree, then callbacks, so a callback sees a settled hierarchy.
  std::vector<Handle> changed;
  auto walk = [&](auto& self, SceneObject& o) -> void {
    const Transform* p = o.transform_.parent_;
    // Parents are visited before children, so the parent's flag is already up to date here. A
    // child that is switched off itself stays inactive when its parent is shown, and gets no
    // callback.
    bool now = o.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(o.GetHandle());
    }
    for (Transform* c : o.transform_.children_) self(self, c->gameObject());
  };
  walk(walk, root);
  // Handles, because a callback for one object may destroy another that is still waiting in the
  // list.
  for (Handle h : changed) {
    auto* o = static_cast<SceneObject*>(Object::Resolve(h));
    if (!o) continue;
    // Components added by these callbacks take care of themselves; walk a copy.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->destroyQueued_) continue;
      // Read afresh for each component, since an earlier callback may have switched the object
      // again.
      if (o->activeInHierarchy_) {
        ActivateComponent(*c);
      } else {
        DisableComponent(*c, true);
      }
    }
  }
}

// Enters the component in its tick lists even while it is inactive; Tick does the filtering.
// Outside a construction, on an active object, Awake and OnEnable run before this returns.
void World::OnComponentAdded(Component& c) {
  ++structureChanges_;
  const ComponentType& type = c.Type();
  if (type.hasUpdate) updaters_.push_back(&c);
  if (type.hasFixedUpdate) fixedUpdaters_.push_back(&c);
  if (type.hasLateUpdate) lateUpdaters_.push_back(&c);
  if (type.hasOnGUI) guiDrawers_.push_back(&c);
  if (constructionDepth_ > 0) {
    c.awaitingConstruction_ = true;
    pendingAwake_.push_back(c.GetHandle());
  } else if (c.object_->activeInHierarchy_) {
    ActivateComponent(c);
  }
}

// Runs one callback and logs whatever it throws, so a failure costs only the rest of that
// callback.
template <class F>
void World::Guard(Component& c, std::string_view callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Errorf("Exception in {}.{} on '{}': {}", c.TypeName(), callback, c.object_->name(), e.what());
  } catch (...) {
    Log::Errorf("Exception in {}.{} on '{}'", c.TypeName(), callback, c.object_->name());
  }
}

// Brings a component on an active object up to date: Awake once, even if the component is
// disabled, then OnEnable if it is enabled, then a place in the queue for Start. Each flag is set
// before its callback, so a nested call does not repeat it.
void World::ActivateComponent(Component& c) {
  if (c.awaitingConstruction_ || c.destroyQueued_) return;
  Ref<Component> alive(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    // Awake may have destroyed the component or hidden its object; if hidden, OnEnable comes when
    // the object is shown.
    if (!alive || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (alive && !c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(alive);
    }
  }
}

// Pairs each OnDisable with an earlier OnEnable: a component that was not enabled gets no
// callback, though hiding still stops its routines.
void World::DisableComponent(Component& c, bool objectHidden) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Hiding an object stops its routines; disabling only the component does not.
  if (objectHidden && Object::Alive(c.GetHandle())) routines_.StopAll(c.GetHandle());
}

void World::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // Creation steps may build further objects; those join the end of the list.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(pendingAwake_[i]));
    if (!c) continue;
    // Must be cleared first, or ActivateComponent would return at once. On an inactive object this
    // leaves the component ready to wake when it is shown.
    c->awaitingConstruction_ = false;
    if (c->object_->activeInHierarchy_) ActivateComponent(*c);
  }
  pendingAwake_.clear();
}

// A Start may queue further Starts, and these run in the next pass. The limit of 16 passes keeps
// an endless chain from hanging the frame; what remains waits for the next call.
void World::RunStarts() {
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      // Cleared before the checks below, so a component skipped as inactive can be queued again by
      // ActivateComponent.
      c->startQueued_ = false;
      if (c->started_ || c->destroyQueued_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when shown
      c->started_ = true;
      Guard(*c, "Start", [&] { c->Start(); });
    }
  }
}

// Calls one callback on the started, active components of a list. A component destroyed during the
// pass leaves a null entry instead of shifting the others, so the indices stay valid.
template <class F>
void World::Tick(std::vector<Component*>& list, std::string_view callback, F&& f) {
  // Components added during this pass wait for the next frame (they have not started).
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled() || c->destroyQueued_) continue;
    Guard(*c, callback, [&] { f(*c); });
  }
}

void World::Step(float frameSeconds) {
  if (frameSeconds < 0) throw ArgumentOutOfRange("frameSeconds", frameSeconds);
  ++time_.frameCount;
  time_.unscaledDeltaTime = frameSeconds;
  time_.unscaledTime += frameSeconds;
  // The cap applies before the scale: with a maximum of 0.1 and a time scale of 2, a 0.5 s frame
  // gives 0.2 s of scaled time, while unscaled time still advances by 0.5.
  float scaled = std::min(frameSeconds, std::max(time_.maximumDeltaTime, 0.0f)) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  input_.BeginFrame();
  onInputPhase.Raise();
  // Gives waiting components their Start before the first fixed step; the second call below does
  // the same before Update for those made in the fixed steps.
  RunStarts();

  fixedAccumulator_ += scaled;
  // With 0.02 s steps, 0.05 s in the accumulator runs two steps and carries about 0.01 s to the
  // next frame. The small tolerance keeps rounding from delaying a step that is due.
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Callbacks in a fixed step read the step length as deltaTime; the frame's own value is put
    // back afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    Tick(fixedUpdaters_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    onPhysicsStep.Raise();
    time_.inFixedStep = false;
    time_.deltaTime = scaled;
  }

  RunStarts();
  Tick(updaters_, "Update", [](Component& c) { c.Update(); });
  routines_.Tick();
  RunTimedCalls();
  Tick(lateUpdaters_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  onRender.Raise();
  Tick(guiDrawers_, "OnGUI", [](Component& c) { c.OnGUI(); });
  onGuiPass.Raise();
  FlushDestroys();
  onEndOfFrame.Raise();
}

// --- timed calls ---

void World::AddTimedCall(Handle owner, std::string key, std::function<void()> fn, float seconds) {
  // Due times are in scaled time, so a time scale of 0 holds the calls back. A negative delay
  // counts as zero, and the order number settles ties.
  timedCalls_.push_back({owner, std::move(key), time_.time + std::max(0.0f, seconds), std::move(fn), ++timedCallOrder_});
}

// A null key matches all calls of the owner, here and in CancelTimedCalls.
bool World::HasTimedCall(Handle owner, const std::string* key) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const TimedCall& t) { return t.owner == owner && (!key || t.key == *key); });
}

void World::CancelTimedCalls(Handle owner, const std::string* key) {
  std::erase_if(timedCalls_, [&](const TimedCall& t) { return t.owner == owner && (!key || t.key == *key); });
}

void World::RunTimedCalls() {
  double now = time_.time + 1e-9;
  // Gathers the due calls at the tail. At time 5, calls due at 4.8, 5.2 and 4.5 leave 5.2 in the
  // list, and the others run as 4.5, then 4.8.
  auto split = std::stable_partition(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& t) { return t.due > now; });
  if (split == timedCalls_.end()) return;
  std::vector<TimedCall> due(std::make_move_iterator(split), std::make_move_iterator(timedCalls_.end()));
  // Taken out before any of them runs, so a call can add new ones; those wait for the next frame
  // even with no delay.
  timedCalls_.erase(split, timedCalls_.end());
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& t : due) {
    auto* c = static_cast<Component*>(Object::Resolve(t.owner));
    if (!c || c->destroyQueued_) continue;
    Guard(*c, "timed call", t.fn);
  }
}

// --- destroy ---

void World::Destroy(SceneObject& object) {
  // A repeated request is ignored. Only this object is marked now; its children are marked in
  // DestroyNow.
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  ++structureChanges_;
  pendingDestroy_.push_back(object.GetHandle());
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  ++structureChanges_;
  pendingDestroy_.push_back(component.GetHandle());
}

void World::DestroyImmediate(SceneObject& object) { DestroyNow(object); }

void World::FlushDestroys() {
  // OnDestroy may queue more; keep going until the queue is empty.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Handle h : batch) {
      // Null when the target has already gone, for example with its parent earlier in the batch;
      // then neither branch runs.
      Object* o = Object::Resolve(h);
      if (auto* so = dynamic_cast<SceneObject*>(o))
        DestroyNow(*so);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
    }
  }
  // Removes the null entries only here, after the frame's ticks are over.
  if (tickListsDirty_) {
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &guiDrawers_})
      list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    tickListsDirty_ = false;
  }
}

// Cuts the world's remaining ties to a component about to be freed. Tick entries are nulled, not
// erased, because a Tick may be walking the list.
void World::ForgetComponent(Component& c) {
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &guiDrawers_})
    for (auto& e : *list)
      if (e == &c) {
        e = nullptr;
        tickListsDirty_ = true;
      }
  routines_.StopAll(c.GetHandle());
  CancelTimedCalls(c.GetHandle(), nullptr);
}

void World::DestroyComponentNow(Component& c) {
  ++structureChanges_;
  // Fetched now because the erase at the end frees the component.
  SceneObject& o = *c.object_;
  DisableComponent(c, true);
  // OnDestroy goes only to components that had their Awake.
  if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  ForgetComponent(c);
  auto& comps = o.components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }), comps.end());
}

void World::DestroyNow(SceneObject& object) {
  ++structureChanges_;
  Handle h = object.GetHandle();
  std::vector<SceneObject*> subtree;
  object.VisitHierarchy(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  // Marked before any callback, so a Destroy call on one of these objects from a callback queues
  // nothing.
  for (SceneObject* o : subtree) o->destroyQueued_ = true;
  // Hidden callbacks first, then destroy callbacks, parents before children.
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) DisableComponent(*c, true);
  for (SceneObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
  // A callback may have destroyed the object already; the pointers in subtree would then be stale.
  if (!Object::Alive(h)) return;
  // Only the top object needs unlinking, as the links below it go with the subtree.
  auto& siblings = object.transform_.SiblingList();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_), siblings.end());
  // Children before parents, so nothing outlives what it points into.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->components_) ForgetComponent(*c);
    o->components_.clear();
    size_t index = o->ownedIndex_;
    // Fills the gap with the last object: removing slot 1 of 4 moves slot 3 into it and corrects
    // that object's index.
    std::swap(owned_[index], owned_.back());
    owned_[index]->ownedIndex_ = index;
    owned_.pop_back();
  }
}

// --- queries ---

namespace {
// Compares whole names from the last part upwards. For "A/B", the object must be named B and its
// parent A, whatever lies above; running out of parents first is a mismatch. An empty path
// matches.
bool PathEndsWith(const SceneObject& o, std::string_view path) {
  const Transform* t = &o.transform();
  while (!path.empty()) {
    if (!t) return false;
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (t->gameObject().name() != last) return false;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    t = t->parent();
  }
  return true;
}
}  // namespace

SceneObject* World::Find(std::string_view path, bool includeInactive) const {
  SceneObject* found = nullptr;
  VisitAll(includeInactive, [&](const SceneObject& o) {
    if (PathEndsWith(o, path)) found = const_cast<SceneObject*>(&o);
    // Returning false ends the walk at the first match.
    return found == nullptr;
  });
  return found;
}

std::vector<SceneObject*> World::FindAll(std::string_view path, bool includeInactive) const {
  std::vector<SceneObject*> out;
  VisitAll(includeInactive, [&](const SceneObject& o) {
    if (PathEndsWith(o, path)) out.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return out;
}

}  // namespace engine
