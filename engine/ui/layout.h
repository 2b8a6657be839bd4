#pragma once
// Scroll views and layout groups. A layout group places its shown children one after another
// (a column, or a grid filled row by row from the top left); groups are rebuilt every frame
// before the pointer is handled, and at once on request, so code that has just added a card
// can ask where it is.
#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Fields(FieldList& f) {
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
  }
};

// A child's wishes to the layout around it; -1 leaves a size to the child's own rectangle.
class LayoutElement : public Component {
  WRENCHLY_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
  void Fields(FieldList& f) override {
    f("ignoreLayout", ignoreLayout);
    f("preferredWidth", preferredWidth);
    f("preferredHeight", preferredHeight);
  }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  // Grow this rectangle to hold every child (content of a scroll view).
  bool fitContentHeight = false;
  void Fields(FieldList& f) override {
    f("padding", padding);
    f("spacing", spacing);
    f("fitContentHeight", fitContentHeight);
  }
  virtual void Rebuild() = 0;

 protected:
  // Shown children that take part in the layout, in order.
  std::vector<RectTransform*> LayoutChildren() const;
  void FitHeight(float contentHeight);
  // Places a child's rectangle at (left, top) below this rectangle's top-left corner.
  static void Place(RectTransform& child, float left, float top, Vector2 size);
};

class VerticalLayoutGroup : public LayoutGroup {
  WRENCHLY_COMPONENT(VerticalLayoutGroup)
 public:
  bool childControlWidth = true;  // children span the width inside the padding
  void Fields(FieldList& f) override {
    LayoutGroup::Fields(f);
    f("childControlWidth", childControlWidth);
  }
  void Rebuild() override;
};

class GridLayoutGroup : public LayoutGroup {
  WRENCHLY_COMPONENT(GridLayoutGroup)
 public:
  Vector2 cellSize{100, 100};
  Vector2 cellSpacing{0, 0};
  int constraintCount = 0;  // columns; 0: as many as fit the width
  void Fields(FieldList& f) override {
    LayoutGroup::Fields(f);
    f("cellSize", cellSize);
    f("cellSpacing", cellSpacing);
    f("constraintCount", constraintCount);
  }
  void Rebuild() override;
  int Columns() const;
};

// Scrolls its content (a child rectangle anchored at the top) inside its own rectangle, which
// clips what is drawn and what the pointer can reach. 1 shows the top, 0 the bottom.
class ScrollRect : public Component {
  WRENCHLY_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  float verticalNormalizedPosition = 1;
  float scrollSensitivity = 40;  // canvas units per wheel step
  void Fields(FieldList& f) override {
    f("content", content);
    f("vertical", vertical);
    f("verticalNormalizedPosition", verticalNormalizedPosition);
    f("scrollSensitivity", scrollSensitivity);
  }
  void SetVerticalNormalizedPosition(float v);
  // How far the content reaches past the view (canvas units); 0 when it fits.
  float ScrollRange() const;
  // Moves the content by a distance in canvas units (positive: the content goes up).
  void ScrollBy(float canvasUnits);
  // Puts the content where the normalised position says.
  void Apply();
};

struct LayoutRebuilder {
  // Rebuilds the layout groups at and below `root`, innermost first, so a group that fits its
  // height to its content is measured before the group that holds it.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Every group and scroll view of the scene.
  static void RebuildAll(World& world);
  // The rect transforms of the canvases at the top of the widget trees: what RebuildAll rebuilds.
  static std::vector<RectTransform*> TopCanvases(World& world);
};

// RebuildAll for a caller that rebuilds every frame: the scene is looked through for its canvases
// only when objects or components came, went, showed, hid or changed parent since the last time.
class LayoutRoots {
 public:
  void RebuildAll(World& world);

 private:
  std::vector<Ref<RectTransform>> roots_;
  uint64_t gatheredAt_ = 0;
  bool gathered_ = false;
};

}  // namespace engine
