/*
 * Turns anchors, pivot, offset and size into rectangles. Nothing is cached: each query climbs the
 * parents to the top of the widget tree, whose rectangle is the screen divided by the canvas
 * scale, and works back down, so a changed field shows in the next call. Screen rectangles are
 * canvas rectangles times the root canvas's scale.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a negative difference, clamped here to zero size.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  float lw = std::log2(static_cast<float>(std::max(1, screenWidth)) / rw);
  float lh = std::log2(static_cast<float>(std::max(1, screenHeight)) / rh);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
  // height at 0.5 give 1, where a plain average would give 1.25. The minimums above keep the
  // logarithms finite.
  return std::exp2(lw + (lh - lw) * m);
}

float Canvas::ScaleFactor() const {
  const Input& in = const_cast<Canvas*>(this)->world().input();
  return ScaleFactor(in.ScreenWidth(), in.ScreenHeight());
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // The climb does not stop at the first canvas: the outermost one wins, so nested canvases share
  // its scale.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::ParentCanvasRect() const {
  const Transform* p = transform().parent();
  if (p)
    if (auto* parentRect = p->gameObject().GetComponent<RectTransform>()) return parentRect->CanvasRect();
  // The top of a widget tree spans its canvas: the whole screen in canvas units.
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas) canvas = RootCanvas();
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const Input& in = world().input();
  return {0, 0, static_cast<float>(in.ScreenWidth()) / scale, static_cast<float>(in.ScreenHeight()) / scale};
}

Rect RectTransform::CanvasRect() const {
  // A canvas object itself always spans the screen.
  if (gameObject().GetComponent<Canvas>() && !(transform().parent() && transform().parent()->gameObject().GetComponent<RectTransform>()))
    return ParentCanvasRect();
  Rect parent = ParentCanvasRect();
  Vector2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vector2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
  Vector2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  Vector3 s = transform().localScale();
  // Scaling after pivotAt is computed keeps the pivot in place. Children feel this scale only
  // through the parent rectangle their anchors span; their own sizeDelta and anchoredPosition stay
  // unscaled.
  size = {size.x * s.x, size.y * s.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  Canvas* canvas = RootCanvas();
  float k = canvas ? canvas->ScaleFactor() : 1.0f;
  Rect r = CanvasRect();
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Vector2 RectTransform::Size() const {
  Rect r = CanvasRect();
  Vector3 s = transform().localScale();
  return {s.x != 0 ? r.width / s.x : 0, s.y != 0 ? r.height / s.y : 0};
}

void RectTransform::SetSize(Vector2 size) {
  Rect parent = ParentCanvasRect();
  // Inverse of the size step in CanvasRect, before localScale: a width of 1000 with anchors across
  // a 1280 parent stores -280.
  sizeDelta = {size.x - parent.width * (anchorMax.x - anchorMin.x), size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

}  // namespace engine
