#pragma once
// Widget layout: every widget object carries a RectTransform that places its rectangle inside
// its parent's by anchors (fractions of the parent), a pivot and a size, in the units of the
// canvas it lives on. A Canvas at the root of a widget tree scales those units to the window:
// the layout is written for a reference screen of 1280x720 and grows with the window.
#include "engine/scene/scene.h"

namespace engine {

// A rectangle with y growing upward (screen pixels from the bottom left, or canvas units).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The overlap of two rectangles (empty when they do not meet).
  static Rect Intersect(const Rect& a, const Rect& b);
};

class Canvas : public Component {
  WRENCHLY_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;  // canvases with a higher order draw on top and take the pointer first
  Vector2 referenceResolution{1280, 720};
  // 0: scale with the width, 1: with the height, between: a blend of both (as logarithms).
  float matchWidthOrHeight = 1;

  void Fields(FieldList& f) override {
    f("sortingOrder", sortingOrder);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
  }
  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  float ScaleFactor() const;
};

class RectTransform : public Component {
  WRENCHLY_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;  // the pivot's offset from the anchors' reference point
  Vector2 sizeDelta{100, 100};  // the size beyond what the anchors span

  void Fields(FieldList& f) override {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
  }

  // Fills the parent (anchors at the corners, no extra size).
  void Stretch();
  // This rectangle in the units of its canvas, origin at the canvas's bottom left.
  Rect CanvasRect() const;
  // This rectangle in screen pixels (origin bottom left); localScale grows it about the pivot.
  Rect ScreenRect() const;
  // The rectangle's own size in canvas units.
  Vector2 Size() const;
  // Sets the size so the rectangle spans `size` whatever its anchors span.
  void SetSize(Vector2 size);
  Canvas* RootCanvas() const;

 private:
  Rect ParentCanvasRect() const;
};

}  // namespace engine
