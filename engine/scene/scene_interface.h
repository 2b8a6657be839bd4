#pragma once
// The first component of a world that implements the interface `I`, cached like a singleton
// lookup. A layer declares what it asks of the layers above as a plain interface; a component
// above implements it, and the asking layer finds it here without knowing its type.
#include "engine/scene/scene.h"

namespace engine {

template <class I>
I* SceneInterface(const World& world) {
  static Ref<Component> cached;
  if (Component* c = cached.Get(); c && &c->world() == &world)
    if (I* i = dynamic_cast<I*>(c)) return i;
  I* found = world.FindFirst<I>(true);
  cached = dynamic_cast<Component*>(found);
  return found;
}

}  // namespace engine
