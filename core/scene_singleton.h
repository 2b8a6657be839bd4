#pragma once
// The one component of a kind in a world, cached: what the managers' `Instance` accessors use.
// The cache is checked against the world asked about, so a second run in the same process (a
// test starting the game again) never reaches a component of the previous run.
#include "engine/scene/world.h"

namespace wrenchly {

template <class T>
T* SceneSingleton(const engine::World& world) {
  static engine::Ref<T> cached;
  if (T* t = cached.Get(); t && &t->world() == &world) return t;
  T* found = world.FindFirst<T>(true);
  cached = found;
  return found;
}

}  // namespace wrenchly
