#pragma once
// Lights up what a slide asks the player to press: the slide's veil is four dark panes around
// the element, a ring sits on its edge and the slide's own button (when it has one) lies over
// it, all following the element every frame. Without an element (or while it is not shown)
// one pane darkens the whole screen and the ring hides.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace wrenchly {

class SlideFocus : public engine::Component {
  WRENCHLY_COMPONENT(SlideFocus)
 public:
  static constexpr float kMargin = 8;

  void Fields(engine::FieldList& f) override {
    f("_focusPath", _focusPath);
    f("_veils", _veils);
    f("_ring", _ring);
    f("_press", _press);
  }
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
  // The element lit up: the shown object at the path ("Path#n": its n-th child), or null.
  engine::SceneObject* Focus();

 private:
  std::string _focusPath;
  std::vector<engine::Ref<engine::RectTransform>> _veils;
  engine::Ref<engine::SceneObject> _ring, _press;
  engine::Ref<engine::SceneObject> _focus;
};

// Puts `rect` at `area` (canvas units, from the bottom left of its parent).
void SetArea(engine::RectTransform& rect, const engine::Rect& area);

}  // namespace wrenchly
