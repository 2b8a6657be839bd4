#pragma once
// Tutorial copies: a real element of the interface that lies under a slide, cloned into the
// slide so that it draws above the overlay. The copy loses the element's own behaviour (it
// neither refreshes itself nor acts as the element would), follows the element every frame,
// and forwards its click to the element, as the step that makes it says.
#include <functional>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

struct CopyLook {
  std::optional<engine::Vector3> localScale;  // as cloned when not given
  std::optional<engine::Vector2> size;        // the element's size when not given
};

// Clones `real` under `slide`, takes the component `behaviour` names off the clone before it
// wakes, and sets the clone to follow `real`.
engine::SceneObject& MakeTutorCopy(engine::SceneObject& real, engine::SceneObject& slide, CopyLook look,
                                   const std::function<engine::Component*(engine::SceneObject&)>& behaviour);

template <class Behaviour>
engine::SceneObject& MakeTutorCopy(engine::SceneObject& real, engine::SceneObject& slide, CopyLook look = {}) {
  return MakeTutorCopy(real, slide, look, [](engine::SceneObject& o) { return o.GetComponent<Behaviour>(); });
}

// The child at `index` of `o`, or null (the log says which layout lacks it).
engine::SceneObject* ChildAt(engine::SceneObject* o, int index);
// Shows on the copy's picture what the element's picture shows (pictures set at run time).
void CopyPicture(engine::SceneObject* from, engine::SceneObject* to);
void CopyText(engine::SceneObject* from, engine::SceneObject* to);
// The button on `o` (or null); `onClick` is added to it.
engine::Button* OnClickOf(engine::SceneObject* o, std::function<void()> onClick);
// Raises the click of a real button, as a press on it would.
void RaiseClick(engine::Button* button);

}  // namespace wrenchly
