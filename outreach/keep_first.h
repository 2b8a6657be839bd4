#pragma once
// The outreach components live once per run: a second copy removes its object.
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace wrenchly {

// True when `self` is a second copy (and is going).
template <class T>
bool KeepFirst(T& self, T* first) {
  if (!first || first == &self) return false;
  engine::Log::Warningf("A second {} was removed", T::kTypeName);
  self.world().Destroy(self.gameObject());
  return true;
}

}  // namespace wrenchly
