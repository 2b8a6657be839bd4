// Every screen and popup as the player reaches it, checked for what a tap finds: each shown
// control takes a tap at its centre, and no other control or panel lies over it. Controls under
// a full-screen veil or screen are out of play, not covered.
#include "engine/ui/ui.h"
#include "screens/popup_panel.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

class ControlsReachableTest : public PlayerTest {
 protected:
  static bool Inside(const engine::SceneObject& inner, const engine::SceneObject& outer) {
    for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
      if (&t->gameObject() == &outer) return true;
    return false;
  }
  // False when a scroll view above the control has scrolled it out of sight.
  static bool InView(const engine::SceneObject& o, engine::Vector2 p) {
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
      if (t->gameObject().GetComponent<engine::ScrollRect>())
        if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>(); rt && !rt->ScreenRect().Contains(p))
          return false;
    return true;
  }

  void ExpectEveryControlReachable(const std::string& state) {
    SCOPED_TRACE(state);
    Step();
    auto* ui = engine::EventSystem::Current(world());
    const float width = static_cast<float>(world().input().ScreenWidth());
    const float height = static_cast<float>(world().input().ScreenHeight());
    struct Reached {
      engine::Selectable* control;
      engine::Rect rect;
    };
    std::vector<Reached> reached;
    int controls = 0;
    for (engine::Selectable* control : world().FindAllOf<engine::Selectable>(false)) {
      auto* rt = control->GetComponent<engine::RectTransform>();
      if (!control->isActiveAndEnabled() || !rt) continue;
      const engine::Rect rect = rt->ScreenRect();
      const engine::Vector2 centre = rect.center();
      if (!InView(control->gameObject(), centre)) continue;
      ++controls;
      auto hits = ui->RaycastAll(centre);
      const std::string name = control->gameObject().Path();
      if (hits.empty()) {
        ADD_FAILURE() << name << " takes no tap";
        continue;
      }
      engine::SceneObject& top = hits.front()->gameObject();
      if (top.GetComponentInParent<engine::Selectable>() == control) {
        reached.push_back({control, rect});
        continue;
      }
      // Under a veil or another full screen the control is out of play.
      bool veiled = false;
      for (engine::Graphic* hit : hits) {
        if (hit->gameObject().GetComponentInParent<engine::Selectable>() == control) break;
        const engine::Rect cover = hit->rectTransform()->ScreenRect();
        veiled = veiled || (cover.width >= width - 1 && cover.height >= height - 1);
      }
      if (!veiled) ADD_FAILURE() << name << " is covered by " << top.Path();
    }
    EXPECT_GT(controls, 0);
    for (size_t i = 0; i < reached.size(); ++i)
      for (size_t j = i + 1; j < reached.size(); ++j) {
        engine::SceneObject& a = reached[i].control->gameObject();
        engine::SceneObject& b = reached[j].control->gameObject();
        if (Inside(a, b) || Inside(b, a)) continue;
        const engine::Rect overlap = engine::Rect::Intersect(reached[i].rect, reached[j].rect);
        EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f) << a.Path() << " overlaps " << b.Path();
      }
  }
};

TEST_F(ControlsReachableTest, EveryScreenAndPopupLetsEachControlBeTapped) {
  VisitEveryScreen([this](const std::string& state) { ExpectEveryControlReachable(state); });
}

// The workshop's shortcuts come and go with the car's state; shown, they take a tap clear of
// every other control.
TEST_F(ControlsReachableTest, TheWorkshopShortcutsLetEachControlBeTapped) {
  TakeOrder();
  Script("click ShowDetailsButton\ntouch-part EngineBlock\ntouch-part EngineBlock");
  ASSERT_TRUE(Shown("UnmountScreen/ClearWayButton"));
  ExpectEveryControlReachable("the offer to take off what's in the way");
  Script("touch-part Wheel_FrontLeft\nhold-part Wheel_FrontLeft 0.7\nclick UnmountButton");
  ASSERT_TRUE(Shown("UnmountScreen/PutBackButton"));
  ExpectEveryControlReachable("the mount mode with a part to put back");
}

}  // namespace
}  // namespace wrenchly::testing
