/*
 * Darkens the screen around one element, working from that element's canvas rectangle. Arrange
 * runs on enable and in every late update: it asks Focus for the element, then sizes the veil
 * panes, the ring and the press button through SetArea. Focus remembers the object it found and
 * searches by path again once that object is gone or hidden.
 */
#include "tutorial/slide_focus.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace wrenchly {

void SetArea(engine::RectTransform& rect, const engine::Rect& area) {
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = {area.x, area.y};
  // An element near the screen's edge gives a pane a negative size: with r.x at -8 the left pane
  // would be -8 wide, so it becomes 0.
  rect.sizeDelta = {std::max(0.0f, area.width), std::max(0.0f, area.height)};
}

engine::SceneObject* SlideFocus::Focus() {
  engine::SceneObject* focus = _focus.Get();
  if (focus && focus->activeInHierarchy()) return focus;
  _focus = nullptr;
  if (_focusPath.empty()) return nullptr;
  const size_t hash = _focusPath.find('#');
  // Without a '#', hash is npos and substr takes the whole path.
  focus = world().Find(std::string_view(_focusPath).substr(0, hash));
  if (focus && hash != std::string::npos) {
    // "List#2" picks the third shown child of "List", as counting starts at 0; with fewer shown
    // children the focus stays null.
    const int index = std::atoi(_focusPath.c_str() + hash + 1);
    const auto& children = focus->transform().children();
    focus = nullptr;
    // The n-th shown child: hidden templates or leftovers do not count.
    int seen = 0;
    for (engine::Transform* child : children)
      if (child->gameObject().activeInHierarchy() && seen++ == index) {
        focus = &child->gameObject();
        break;
      }
  }
  _focus = focus;
  return focus;
}

void SlideFocus::Arrange() {
  auto* own = GetComponent<engine::RectTransform>();
  if (!own) return;
  const engine::Rect screen = own->CanvasRect();
  engine::SceneObject* focus = Focus();
  auto* focusRect = focus ? focus->GetComponent<engine::RectTransform>() : nullptr;
  std::vector<engine::Rect> panes;
  if (focusRect) {
    engine::Rect r = focusRect->CanvasRect();
    r = {r.x - kMargin - screen.x, r.y - kMargin - screen.y, r.width + 2 * kMargin, r.height + 2 * kMargin};
    // Below, above, left, right. On a 1000 by 600 screen an element at (100, 200) sized 50 by 40
    // gives r = (92, 192, 66, 56): the lower pane is 192 high, the upper starts at 248, the left
    // is 92 wide and the right starts at 158. The side panes are only as high as r, so no two
    // panes overlap and darken twice.
    panes = {{0, 0, screen.width, r.y},
             {0, r.yMax(), screen.width, screen.height - r.yMax()},
             {0, r.y, r.x, r.height},
             {r.xMax(), r.y, screen.width - r.xMax(), r.height}};
    for (auto* ref : {&_ring, &_press})
      if (engine::SceneObject* o = ref->Get()) {
        o->SetActive(true);
        if (auto* rect = o->GetComponent<engine::RectTransform>()) SetArea(*rect, r);
      }
  } else {
    panes = {{0, 0, screen.width, screen.height}};
    if (engine::SceneObject* ring = _ring.Get()) ring->SetActive(false);
  }
  // Veils without a pane of their own shrink to nothing, which leaves the single full-screen pane
  // when there is no element.
  for (size_t i = 0; i < _veils.size(); ++i)
    if (engine::RectTransform* veil = _veils[i].Get()) SetArea(*veil, i < panes.size() ? panes[i] : engine::Rect{});
}

}  // namespace wrenchly
