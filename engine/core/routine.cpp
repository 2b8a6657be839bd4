/*
 * Runs coroutines in step with the game's frames. Start takes over a coroutine and runs it to its
 * first wait; each awaiter stores in the promise what the coroutine waits for, and Tick later
 * checks that condition through Ready and resumes those that are due. Routines can start or stop
 * others while they run, so entries are looked up by id and a running one is only marked as
 * cancelled, to be destroyed once it has suspended.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* s = parent.promise().scheduler;
  // The child belongs to the same owner, so stopping the owner stops both.
  engine::Handle owner{};
  for (auto& e : s->entries_)
    if (e->handle == parent) owner = e->owner;
  // Start runs the child to its first wait before returning. If it ends there its id is already
  // gone, which Ready reads as a finished child.
  RoutineId child = s->Start(owner, std::move(*this), "child routine");
  parent.promise().wait = {RoutineWait::Child, 0, 0, {}, child};
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  // The deadline is absolute: waiting 2 seconds at time 10.5 becomes due at 12.5.
  h.promise().wait = {RoutineWait::Seconds, h.promise().scheduler->GetTime().time + seconds, 0, {}, {}};
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {RoutineWait::RealSeconds, h.promise().scheduler->GetTime().unscaledTime + seconds, 0, {}, {}};
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {RoutineWait::Frame, 0, h.promise().scheduler->GetTime().frameCount + 1, {}, {}};
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  h.promise().wait = {RoutineWait::Until, 0, 0, predicate, {}};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) Destroy(*e);
}

RoutineId RoutineScheduler::Start(Handle owner, Routine routine, std::string label) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().scheduler = this;
  auto entry = std::make_unique<Entry>();
  entry->id = {++nextId_};
  entry->owner = owner;
  entry->handle = h;
  entry->label = std::move(label);
  entry->startedFrame = time_.frameCount;
  // Entries sit behind unique_ptr, so this reference survives when the routine starts others and
  // entries_ reallocates.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  RoutineId id = e.id;
  // Run to the first wait right away, as a started routine does.
  if (!Resume(e)) {
    Entry* again = Find(id);
    if (again) {
      Destroy(*again);
      std::erase_if(entries_, [&](auto& x) { return x->id == id; });
    }
  }
  return id;
}

void RoutineScheduler::Destroy(Entry& e) {
  if (e.handle) e.handle.destroy();
  // Cleared so that a second Destroy does nothing.
  e.handle = {};
}

bool RoutineScheduler::Resume(Entry& e) {
  if (!e.handle || e.cancelled) return false;
  // While this is set, Stop only marks the entry; destroying the coroutine frame in the middle of
  // its own execution would be undefined behaviour.
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.cancelled) return false;
  auto& p = e.handle.promise();
  // The stored exception is rethrown only to read its message. It ends this routine, and the
  // caller and the other routines carry on.
  if (p.exception) {
    try {
      std::rethrow_exception(p.exception);
    } catch (const std::exception& ex) {
      Log::Errorf("Exception in routine {}: {}", e.label, ex.what());
    } catch (...) {
      Log::Errorf("Exception in routine {}", e.label);
    }
    return false;
  }
  return !e.handle.done();
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  // Nothing resumes in the frame it started in, so a wait is never shorter than a frame.
  if (time_.frameCount <= e.startedFrame && w.kind != RoutineWait::Child) return false;
  switch (w.kind) {
    case RoutineWait::None: return true;
    // The small tolerance keeps rounding in the summed times from costing an extra frame.
    case RoutineWait::Seconds: return time_.time >= w.until - 1e-9;
    case RoutineWait::RealSeconds: return time_.unscaledTime >= w.until - 1e-9;
    case RoutineWait::Frame: return time_.frameCount >= w.frame;
    case RoutineWait::Until: return !w.predicate || w.predicate();
    // Finishing, failing and being stopped all release the parent. The child's entry comes after
    // the parent's, so a child that ends during a Tick lets the parent go on in the next one.
    case RoutineWait::Child: return !IsRunning(w.child);
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Routines started during this pass wait for the next one; ids taken first keep the order.
  std::vector<RoutineId> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e->id);
  for (RoutineId id : ids) {
    // A routine resumed earlier in this pass may have stopped and erased this one, so a saved
    // pointer could dangle.
    Entry* e = Find(id);
    if (!e || e->cancelled) continue;
    // A null owner means there is no lifetime to follow; with a real one, the routine ends once
    // its owner is destroyed.
    if (!e->owner.IsNull() && !Object::Alive(e->owner)) {
      e->cancelled = true;
      continue;
    }
    bool ready;
    try {
      ready = Ready(*e);
    } catch (const std::exception& ex) {
      Log::Errorf("Exception in the wait condition of routine {}: {}", e->label, ex.what());
      e->cancelled = true;
      continue;
    }
    if (!ready) continue;
    if (!Resume(*e)) {
      if (Entry* again = Find(id)) again->cancelled = true;
    }
  }
  // Removal waits until the loop is over, after each routine has had its turn.
  for (auto& e : entries_)
    if (e->cancelled) Destroy(*e);
  std::erase_if(entries_, [](auto& e) { return e->cancelled; });
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (!e) return;
  e->cancelled = true;
  // A running entry stays listed until Start or Tick, whichever resumed it, removes it.
  if (!e->running) {
    Destroy(*e);
    std::erase_if(entries_, [&](auto& x) { return x->id == id; });
  }
}

void RoutineScheduler::StopAll(Handle owner) {
  // Stop erases from entries_, which would break a loop over it, so the ids are gathered first.
  std::vector<RoutineId> ids;
  for (auto& e : entries_)
    if (e->owner == owner) ids.push_back(e->id);
  for (RoutineId id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* e = Find(id);
  return e && !e->cancelled;
}

size_t RoutineScheduler::CountFor(Handle owner) const {
  // Cancelled entries still awaiting removal are not counted.
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](auto& e) { return e->owner == owner && !e->cancelled; }));
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

}  // namespace engine
