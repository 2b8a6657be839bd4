// Rectangles from anchors, pivots and sizes, scaled to the window; layout groups and scroll
// views placing their children.
#include "tests/ui/ui_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Rect;
using engine::Vector2;

// x and y are the bottom-left corner, with y growing upwards. The tolerance absorbs float rounding
// from the scaling.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
  // Top-right corner, pivot at its own top-right, 20 units in from both edges.
  auto& money = Widget("Money", {-20, -20}, {240, 60});
  // With anchors and pivot all at the top-right, the position is the gap between the two corners:
  // the rectangle starts at 1280 - 20 - 240 = 1020 and 720 - 20 - 60 = 640.
  money.anchorMin = money.anchorMax = money.pivot = {1, 1};
  ExpectRect(money.ScreenRect(), 1280 - 20 - 240, 720 - 20 - 60, 240, 60);
  // Stretched across the bottom with a 10-unit margin, 80 high.
  auto& bar = Widget("Bar", {0, 10}, {-20, 80});
  bar.anchorMin = {0, 0};
  // Where the anchors differ, the size is added to the span between them: 1280 - 20 = 1260 wide.
  // Vertically they coincide, so 80 is the height itself, and the pivot at 0 puts the bottom edge
  // at 10.
  bar.anchorMax = {1, 0};
  bar.pivot = {0.5f, 0};
  ExpectRect(bar.ScreenRect(), 10, 10, 1260, 80);
  // A child centred in its parent.
  auto& label = Widget("Label", {0, 0}, {100, 20}, &money.gameObject());
  ExpectRect(label.ScreenRect(), 1280 - 260 + 70, 720 - 80 + 20, 100, 20);
}

TEST_F(LayoutTest, TheCanvasScalesWithTheWindowHeight) {
  auto& money = Widget("Money", {-20, -20}, {240, 60});
  money.anchorMin = money.anchorMax = money.pivot = {1, 1};
  world.input().SetScreenSize(1920, 1080);
  // The scale is 1080 / 720 = 1.5 and applies to margins as well as sizes: 20 + 240 units become
  // 390 pixels from the right edge, 20 + 60 become 120 from the top.
  ExpectRect(money.ScreenRect(), 1920 - 1.5f * 260, 1080 - 1.5f * 80, 360, 90);
  // A wide window keeps the height's scale: the layout grows sideways.
  world.input().SetScreenSize(2560, 720);
  ExpectRect(money.ScreenRect(), 2560 - 260, 720 - 80, 240, 60);
}

TEST_F(LayoutTest, VerticalGroupStacksShownChildrenAndFitsItsHeight) {
  auto& list = Widget("List", {0, 0}, {300, 10});
  auto& group = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // The horizontal paddings come first, then the vertical ones: 300 - 10 - 10 leaves 280 for the
  // children's width.
  group.padding = {10, 10, 5, 5};
  group.spacing = 4;
  group.fitContentHeight = true;
  auto& a = Widget("A", {}, {50, 40}, &list.gameObject());
  auto& hidden = Widget("Hidden", {}, {50, 100}, &list.gameObject());
  hidden.gameObject().SetActive(false);
  auto& b = Widget("B", {}, {50, 60}, &list.gameObject());
  // No frame is stepped here, so the group is laid out by this call. It has to follow the adding
  // and hiding of children, and the rectangles below are read after it.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The starting height of 10 is replaced by 114. The hidden child adds neither its 100 nor a
  // second gap of 4.
  EXPECT_NEAR(list.Size().y, 5 + 40 + 4 + 60 + 5, 0.01f);
  Rect l = list.CanvasRect(), ra = a.CanvasRect(), rb = b.CanvasRect();
  EXPECT_NEAR(ra.yMax(), l.yMax() - 5, 0.01f);
  EXPECT_NEAR(ra.x, l.x + 10, 0.01f);
  EXPECT_NEAR(ra.width, 280, 0.01f) << "children span the width inside the padding";
  EXPECT_NEAR(rb.yMax(), ra.y - 4, 0.01f);
}

// The frame's rebuild keeps the canvases it found until the scene's structure changes: a canvas
// made, hidden, moved under a widget or destroyed after the first rebuild is seen by the next.
TEST_F(LayoutTest, TheFramesRebuildFollowsCanvasesThatComeAndGo) {
  // Builds a list whose height starts at 10 and becomes 40, that of its single row, once a rebuild
  // has reached it. A list still at 10 was missed.
  auto fittedList = [&](engine::SceneObject& parent) -> engine::RectTransform& {
    auto& list = Widget("List", {0, 0}, {300, 10}, &parent);
    list.gameObject().AddComponent<engine::VerticalLayoutGroup>().fitContentHeight = true;
    Widget("Row", {}, {50, 40}, &list.gameObject());
    return list;
  };
  // One object serves the whole test because the canvases it remembers between calls are what is
  // being tested; a new one for each rebuild could not show a stale list.
  engine::LayoutRoots roots;
  auto& first = fittedList(*canvas);
  roots.RebuildAll(world);
  EXPECT_NEAR(first.Size().y, 40, 0.01f);

  engine::SceneObject& second = Make("Second canvas");
  second.AddComponent<engine::Canvas>();
  second.AddComponent<engine::RectTransform>();
  auto& late = fittedList(second);
  roots.RebuildAll(world);
  EXPECT_NEAR(late.Size().y, 40, 0.01f) << "a canvas made after the first rebuild";

  // Added before the canvas is hidden, so the list is already out of date: it stays at 40 while
  // hidden, then grows to 40 + 20 = 60.
  Widget("Row", {}, {50, 20}, &late.gameObject());
  second.SetActive(false);
  roots.RebuildAll(world);
  EXPECT_NEAR(late.Size().y, 40, 0.01f) << "a hidden canvas is left as it was";
  second.SetActive(true);
  roots.RebuildAll(world);
  EXPECT_NEAR(late.Size().y, 60, 0.01f) << "and rebuilt once shown again";

  // `second` and `late` must not be used from here on, so the last check goes back to the list on
  // the first canvas.
  world.Destroy(second);
  world.Step(0.02f);
  roots.RebuildAll(world);
  EXPECT_NEAR(first.Size().y, 40, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  auto& grid = Widget("Grid", {0, 0}, {330, 400});
  auto& g = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.cellSpacing = {10, 10};
  std::vector<engine::RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Widget("Cell" + std::to_string(i), {}, {1, 1}, &grid.gameObject()));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Three cells and two gaps take 3 * 100 + 2 * 10 = 320 of the 330 units; a fourth would need
  // 430.
  EXPECT_EQ(g.Columns(), 3);
  Rect top = grid.CanvasRect();
  ExpectRect(cells[0]->CanvasRect(), top.x, top.yMax() - 50, 100, 50);
  ExpectRect(cells[2]->CanvasRect(), top.x + 220, top.yMax() - 50, 100, 50);
  // Index 4 is the second row's second cell: one step of 100 + 10 to the right, its bottom edge 50
  // + 10 + 50 = 110 below the grid's top. The cells' own {1, 1} size gives way to `cellSize`.
  ExpectRect(cells[4]->CanvasRect(), top.x + 110, top.yMax() - 110, 100, 50);
}

TEST_F(LayoutTest, ScrollPositionMovesTheContentInsideTheView) {
  auto& view = Widget("View", {0, 0}, {300, 200});
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  auto& content = Widget("Content", {}, {300, 800}, &view.gameObject());
  content.pivot = {0.5f, 1};
  scroll.content = &content;
  scroll.SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content.CanvasRect().yMax(), view.CanvasRect().yMax(), 0.01f) << "1 shows the top";
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content.CanvasRect().y, view.CanvasRect().y, 0.01f) << "0 shows the bottom";
  scroll.SetVerticalNormalizedPosition(0.5f);
  // The content is 800 high in a view of 200, which leaves 600 to scroll. Halfway, its top edge
  // stands 300 above the view's.
  EXPECT_NEAR(content.CanvasRect().yMax(), view.CanvasRect().yMax() + 300, 0.01f);
  // Values outside 0 to 1 are clamped, so 3 is stored as 1.
  scroll.SetVerticalNormalizedPosition(3);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition, 1);
}

}  // namespace
}  // namespace wrenchly::testing
