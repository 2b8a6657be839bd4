#include "tutorial/fake_tutor_elem.h"

#include "engine/ui/rect_transform.h"

namespace wrenchly {

void PlaceOver(engine::SceneObject& widget, const engine::SceneObject& target) {
  auto* own = widget.GetComponent<engine::RectTransform>();
  auto* base = target.GetComponent<engine::RectTransform>();
  if (!own || !base) {
    widget.transform().SetPosition(target.transform().position());
    return;
  }
  // Both canvases share the reference resolution, so canvas units match: the copy's pivot goes
  // on the element's pivot, measured from the bottom left corner of the copy's parent.
  const engine::Rect at = base->CanvasRect();
  engine::Rect parent{};
  if (auto* up = widget.transform().parent())
    if (auto* upRect = up->gameObject().GetComponent<engine::RectTransform>()) parent = upRect->CanvasRect();
  const engine::Vector2 size = own->Size();
  own->anchorMin = own->anchorMax = {0, 0};
  own->pivot = base->pivot;
  own->sizeDelta = size;
  own->anchoredPosition = {at.x + at.width * base->pivot.x - parent.x, at.y + at.height * base->pivot.y - parent.y};
}

void FakeTutorElem::Init(engine::SceneObject* baseObj) {
  _baseObject = baseObj;
  Follow();
}

void FakeTutorElem::Follow() {
  if (engine::SceneObject* base = _baseObject.Get()) PlaceOver(gameObject(), *base);
}

}  // namespace wrenchly
