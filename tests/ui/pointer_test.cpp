// Presses through the input layer: clicks reach the top-most control under the pointer, and
// only when the press and the release both land on it; groups lock or let the pointer pass.
#include "app/script.h"
#include "tests/ui/ui_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Vector2;

class PointerTest : public UiTest {
 protected:
  engine::Button& Counted(const std::string& name, Vector2 at, int& clicks, engine::SceneObject* parent = nullptr) {
    auto& b = MakeButton(name, at, {200, 60}, parent);
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(PointerTest, APressAndReleaseOnAButtonClicksItOnce) {
  int clicks = 0;
  Counted("Ok", {0, 0}, clicks);
  Press(Point({10, 5}));
  EXPECT_EQ(clicks, 0) << "nothing happens until the release";
  Release();
  EXPECT_EQ(clicks, 1);
  Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, NoClickWhenTheReleaseIsElsewhereOrTheButtonIsLocked) {
  int clicks = 0;
  auto& b = Counted("Ok", {0, 0}, clicks);
  Press(Point({0, 0}));
  MoveTo(Point({300, 0}));
  Release();
  EXPECT_EQ(clicks, 0) << "released off the button";

  b.interactable = false;
  Tap(Point({0, 0}));
  EXPECT_EQ(clicks, 0) << "not interactable";
  b.interactable = true;

  auto& group = canvas->AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  Tap(Point({0, 0}));
  EXPECT_EQ(clicks, 0) << "locked by the canvas group above it";
  group.interactable = true;
  Tap(Point({0, 0}));
  EXPECT_EQ(clicks, 1);

  b.onClick.RemoveAllListeners();
  Tap(Point({0, 0}));
  EXPECT_EQ(clicks, 1) << "no handlers left";
}

TEST_F(PointerTest, TheTopMostWidgetTakesThePointer) {
  int below = 0, above = 0, popup = 0;
  Counted("Below", {0, 0}, below);
  Counted("Above", {0, 0}, above);  // later in the hierarchy: drawn on top
  Tap(Point({0, 0}));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  // A canvas with a higher sorting order covers this one, even when it comes first.
  engine::SceneObject& popupCanvas = world.CreateObject("Popup");
  popupCanvas.transform().SetAsFirstSibling();
  popupCanvas.AddComponent<engine::Canvas>().sortingOrder = 10;
  popupCanvas.AddComponent<engine::RectTransform>();
  Counted("Close", {0, 0}, popup, &popupCanvas);
  Tap(Point({0, 0}));
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(above, 1);

  // A group that does not block ray casts lets the pointer through to what lies below.
  auto& group = popupCanvas.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  Tap(Point({0, 0}));
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(above, 2);

  // Order changes that make, show or hide nothing count all the same: a sorting order set,
  // and among equal orders a canvas brought to the front.
  group.blocksRaycasts = true;
  auto& popupOrder = popupCanvas.GetComponent<engine::Canvas>()->sortingOrder;
  popupOrder = -1;
  Tap(Point({0, 0}));
  EXPECT_EQ(above, 3) << "sorted below";
  popupOrder = canvas->GetComponent<engine::Canvas>()->sortingOrder;
  Tap(Point({0, 0}));
  EXPECT_EQ(above, 4) << "an equal order, and first in the hierarchy";
  popupCanvas.transform().SetAsLastSibling();
  Tap(Point({0, 0}));
  EXPECT_EQ(popup, 2) << "brought to the front";
  EXPECT_EQ(above, 4);
}

TEST_F(PointerTest, TellsWhetherAWidgetLiesUnderThePointer) {
  auto& panel = Widget("Panel", {0, 0}, {200, 100});
  auto& img = panel.gameObject().AddComponent<engine::Image>();
  EXPECT_TRUE(events().IsPointerOverWidget(Point({90, 40})));
  EXPECT_FALSE(events().IsPointerOverWidget(Point({110, 40})));
  img.raycastTarget = false;
  EXPECT_FALSE(events().IsPointerOverWidget(Point({0, 0}))) << "a picture that takes no pointer";
  img.raycastTarget = true;
  panel.gameObject().SetActive(false);
  EXPECT_FALSE(events().IsPointerOverWidget(Point({0, 0}))) << "a hidden panel";
  panel.gameObject().SetActive(true);
  // Fingers count as well as the mouse.
  world.input().FeedPointerMove({5, 5});
  world.input().FeedTouches({{0, Point({0, 0})}});
  Step();
  EXPECT_TRUE(events().IsPointerOverWidget());
}

TEST_F(PointerTest, DraggingAScrollViewScrollsItInsteadOfClicking) {
  auto& view = Widget("View", {0, 0}, {300, 200});
  view.gameObject().AddComponent<engine::Image>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  auto& content = Widget("Content", {}, {300, 600}, &view.gameObject());
  content.pivot = {0.5f, 1};
  scroll.content = &content;
  int clicks = 0;
  Counted("Item", {0, 250}, clicks, &content.gameObject());
  Step();
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition, 1);

  // Items scrolled out of the view cannot be pressed.
  Vector2 itemCentre = *events().WidgetCentre(*world.Find("Canvas/View/Content/Item"));
  Press(itemCentre);
  MoveTo({itemCentre.x, itemCentre.y + 5});
  Release();
  EXPECT_EQ(clicks, 1) << "a small wobble is still a click";

  Press(itemCentre);
  MoveTo({itemCentre.x, itemCentre.y + 100});
  MoveTo({itemCentre.x, itemCentre.y + 200});
  Release();
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  EXPECT_NEAR(scroll.verticalNormalizedPosition, 1 - 200.0f / 400.0f, 0.01f);

  world.input().FeedPointerMove(Point({0, 0}));
  world.input().FeedScroll(1);
  Step();
  EXPECT_NEAR(scroll.verticalNormalizedPosition, 0.5f + 40.0f / 400.0f, 0.01f) << "the wheel scrolls up";
}

TEST_F(PointerTest, ItemsOutsideTheScrollViewCannotBePressed) {
  auto& view = Widget("View", {0, 0}, {300, 100});
  view.gameObject().AddComponent<engine::ScrollRect>();
  int clicks = 0;
  Counted("Below", {0, -150}, clicks, &view.gameObject());
  Tap(Point({0, -150}));
  EXPECT_EQ(clicks, 0);
}

// The script's `click` finds the widget and presses it through the same input path.
class ScriptClickTest : public GameTest {};

TEST_F(ScriptClickTest, ClickPressesAWidgetByPath) {
  engine::SceneObject& c = world().CreateObject("MenuCanvas");
  c.AddComponent<engine::Canvas>();
  c.AddComponent<engine::RectTransform>();
  engine::SceneObject& b = world().CreateObject("Start", &c);
  auto& rt = b.AddComponent<engine::RectTransform>();
  rt.anchoredPosition = {300, -200};
  b.AddComponent<engine::Image>();
  int clicks = 0;
  b.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  Click("MenuCanvas/Start");
  EXPECT_EQ(clicks, 1);
  b.SetActive(false);
  std::ostringstream out;
  ScriptRunner runner(session(), out);
  EXPECT_FALSE(runner.RunLine("click MenuCanvas/Start").ok) << "a hidden widget is not on screen";
}

}  // namespace
}  // namespace wrenchly::testing
