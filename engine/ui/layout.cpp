/*
 * Positions widgets by rewriting the anchors, size and offset in their RectTransforms. A rebuild
 * starts at the top canvases and works on the way back up each tree: a child's groups run before
 * its parent's, and a scroll view moves its content last, once that height is settled. Each group
 * collects its children, sizes and places them, then may fit its own height for the group above to
 * measure. LayoutRoots runs the same pass from a kept list of canvases.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    SceneObject& o = c->gameObject();
    if (!o.activeSelf()) continue;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, Vector2 size) {
  // Anchors that meet in the parent's top-left corner span nothing, so sizeDelta is the full size.
  // A 100x40 child with a centred pivot at left 10, top 20 gets the offset (60, -40).
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {left + size.x * child.pivot.x, -top - size.y * (1 - child.pivot.y)};
}

void LayoutGroup::FitHeight(float contentHeight) {
  if (!fitContentHeight) return;
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  self->SetSize({self->Size().x, contentHeight});
}

namespace {
Vector2 PreferredSize(const RectTransform& rt) {
  Vector2 size = rt.Size();
  if (auto* le = rt.GetComponent<LayoutElement>(); le && le->enabled()) {
    // Zero counts as a wish; a negative value keeps the current size, so -1 and 40 turn 200x100
    // into 200x40.
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}
}  // namespace

void VerticalLayoutGroup::Rebuild() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  float width = self->Size().x - padding.left - padding.right;
  float y = padding.top;
  auto children = LayoutChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = PreferredSize(*children[i]);
    if (childControlWidth) size.x = std::max(0.0f, width);
    Place(*children[i], padding.left, y, size);
    // Spacing goes between children, not after the last: with vertical padding 10, spacing 5 and
    // two children 40 high, the tops are 10 and 55 and the fitted height is 105.
    y += size.y + (i + 1 < children.size() ? spacing : 0);
  }
  FitHeight(y + padding.bottom);
}

int GridLayoutGroup::Columns() const {
  if (constraintCount > 0) return constraintCount;
  auto* self = GetComponent<RectTransform>();
  float width = self ? self->Size().x - padding.left - padding.right : cellSize.x;
  // n cells need n - 1 gaps, so one gap is added before dividing: cells of 100 with gaps of 10 in
  // a width of 320 give 330 / 110 = 3. Rebuild divides by the result, hence the minimum of 1.
  return std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / std::max(1.0f, cellSize.x + cellSpacing.x))));
}

void GridLayoutGroup::Rebuild() {
  auto children = LayoutChildren();
  int columns = Columns();
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Place(*children[i], padding.left + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
          padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize);
  }
  int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + columns - 1) / columns;
  float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * cellSpacing.y;
  FitHeight(padding.top + height + padding.bottom);
}

float ScrollRect::ScrollRange() const {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (!view || !c) return 0;
  return std::max(0.0f, c->Size().y - view->Size().y);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  verticalNormalizedPosition = Mathf::Clamp01(v);
  Apply();
}

void ScrollRect::ScrollBy(float canvasUnits) {
  float range = ScrollRange();
  // Content that fits returns to the top, which also keeps a zero range out of the division.
  if (range <= 0) return SetVerticalNormalizedPosition(1);
  SetVerticalNormalizedPosition(verticalNormalizedPosition - canvasUnits / range);
}

void ScrollRect::Apply() {
  RectTransform* c = content.Get();
  if (!c || !vertical) return;
  verticalNormalizedPosition = Mathf::Clamp01(verticalNormalizedPosition);
  // The content hangs from the view's top edge and slides up as the position goes to 0.
  c->anchorMin.y = c->anchorMax.y = 1;
  // Both heights are read after the anchors have met, since anchors affect Size. For a view of
  // 300, content of 500 and a centred pivot, position 1 gives -250 (tops level) and 0 gives -50
  // (bottoms level).
  c->anchoredPosition.y = (1 - verticalNormalizedPosition) * ScrollRange() - c->Size().y * (1 - c->pivot.y);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  for (Transform* child : root.transform().children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>(); rt && child->gameObject().activeSelf())
      ForceRebuildLayoutImmediate(*rt);
  for (LayoutGroup* g : root.gameObject().GetComponents<LayoutGroup>())
    if (g->enabled()) g->Rebuild();
  if (auto* s = root.GetComponent<ScrollRect>(); s && s->enabled()) s->Apply();
}

std::vector<RectTransform*> LayoutRebuilder::TopCanvases(World& world) {
  std::vector<RectTransform*> out;
  for (SceneObject* rootObject : world.Roots()) {
    if (!rootObject->activeInHierarchy()) continue;
    // Only trees that hold widgets: a canvas somewhere below the root.
    for (Canvas* canvas : rootObject->GetComponentsInChildren<Canvas>(false)) {
      // A canvas directly under another widget is reached by the recursion from above; listing it
      // would rebuild it twice.
      if (canvas->transform().parent() && canvas->transform().parent()->gameObject().GetComponent<RectTransform>()) continue;
      if (auto* rt = canvas->GetComponent<RectTransform>()) out.push_back(rt);
    }
  }
  return out;
}

void LayoutRebuilder::RebuildAll(World& world) {
  for (RectTransform* rt : TopCanvases(world)) ForceRebuildLayoutImmediate(*rt);
}

void LayoutRoots::RebuildAll(World& world) {
  // The flag forces the first gathering even if the world's counter still equals the initial 0.
  // The list does not record its world, so keep one instance per world.
  if (!gathered_ || world.StructureChanges() != gatheredAt_) {
    roots_.clear();
    for (RectTransform* rt : LayoutRebuilder::TopCanvases(world)) roots_.emplace_back(rt);
    gatheredAt_ = world.StructureChanges();
    gathered_ = true;
  }
  for (const Ref<RectTransform>& root : roots_)
    if (RectTransform* rt = root.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

}  // namespace engine
