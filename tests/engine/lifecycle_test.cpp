// The order of a component's callbacks: creation, shown, start, steps, hidden, destroy.
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Recorder components write to one static journal, so each test here starts by emptying it and
// then compares its exact order.
class Lifecycle : public wrenchly::testing::WorldTest {
 protected:
  // The journal outlives every test's world; entries left by an earlier test would break the
  // whole-journal comparisons.
  Lifecycle() { Recorder::Journal().clear(); }
  // The tag is set only after AddComponent returns. Callbacks that run inside AddComponent are
  // therefore noted with an empty tag, while those held back by a World::Construction already
  // carry it.
  Recorder& Add(SceneObject& o, const std::string& tag) {
    auto& r = o.AddComponent<Recorder>();
    r.tag = tag;
    return r;
  }
  // The search is anchored at position 0, so "a." picks "a.Start" but not an entry that merely
  // contains "a." further on. It returns a copy, which later steps do not change.
  static Journal Only(const std::string& prefix) {
    Journal out;
    for (auto& s : Recorder::Journal())
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
};

TEST_F(Lifecycle, CreationWaitsForTheConstructionAndStartForTheFirstFrameStep) {
  Add(Make("Loose"), "loose");
  // Outside a construction the creation step runs inside AddComponent, before the tag is set.
  EXPECT_EQ(Recorder::Journal(), (Journal{".Awake", ".OnEnable"}));
  Recorder::Journal().clear();
  SceneObject& o = Make("A");
  {
    World::Construction c(world);
    Add(o, "a");
    EXPECT_TRUE(Recorder::Journal().empty()) << "creation waits while a construction lasts";
  }
  // Leaving the block destroyed the Construction, and that ran the waiting creation step. Start is
  // absent because it needs a frame.
  EXPECT_EQ(Recorder::Journal(), (Journal{"a.Awake", "a.OnEnable"}));
  Step();
  // 1/60 s does not reach a 0.02 s physics step yet.
  EXPECT_EQ(Only("a."), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, HiddenObjectsAwakeWhenFirstShownAndDoNotStep) {
  SceneObject& parent = Make("P");
  SceneObject& child = Make("C", &parent);
  parent.SetActive(false);
  {
    World::Construction c(world);
    Add(child, "c");
  }
  Step(3);
  EXPECT_TRUE(Recorder::Journal().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  // Both callbacks ran inside SetActive, before any further step; the three hidden frames had not
  // used them up.
  EXPECT_EQ(Recorder::Journal(), (Journal{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Only("c.Start").size(), 1u);
  parent.SetActive(false);
  EXPECT_EQ(Recorder::Journal().back(), "c.OnDisable");
  size_t before = Recorder::Journal().size();
  Step(2);
  EXPECT_EQ(Recorder::Journal().size(), before) << "a hidden object's callbacks do not run";
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
  SceneObject& o = Make("A");
  Add(o, "a");
  StepSeconds(0.1f);  // 0.1 s of scaled time: five physics steps
  EXPECT_EQ(Only("a.FixedUpdate").size(), 5u);
  world.time().timeScale = 0;
  Step(30);
  EXPECT_EQ(Only("a.FixedUpdate").size(), 5u) << "no physics while paused";
  // The 30 paused frames give one Update each, and the frames of the 0.1 s before them bring the
  // count above 30.
  EXPECT_GT(Only("a.Update").size(), 30u) << "frame steps still run while paused";
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameHiddenFirstChildrenToo) {
  SceneObject& parent = Make("P");
  SceneObject& child = Make("C", &parent);
  Add(parent, "p");
  Add(child, "c");
  // This frame gets both Start calls out of the way, so that the journal cleared next holds only
  // the frame of the destruction.
  Step();
  Recorder::Journal().clear();
  Ref<SceneObject> refParent(parent), refChild(child);
  world.Destroy(parent);
  EXPECT_TRUE(refParent) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  // Whether a physics step falls into this frame depends on the time left over from earlier
  // frames, so those entries are taken out before the exact comparison.
  std::erase(Recorder::Journal(), "p.FixedUpdate");
  std::erase(Recorder::Journal(), "c.FixedUpdate");
  EXPECT_EQ(Recorder::Journal(),
            (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                     "c.OnDestroy"}));
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(Lifecycle, AnExceptionInOneComponentIsLoggedAndTheOthersStillRun) {
  SceneObject& a = Make("A");
  a.AddComponent<enginetest::Thrower>();
  auto& counter = Make("B").AddComponent<enginetest::Counter>();
  Step(3);
  // One throw per frame gives three errors in three frames, and none of them costs the counter on
  // the other object an update.
  EXPECT_EQ(counter.updates, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Thrower.Update on 'A': boom"));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsStepsButNotItsObject) {
  SceneObject& o = Make("A");
  auto& counter = o.AddComponent<enginetest::Counter>();
  Step();
  counter.SetEnabled(false);
  Step(2);
  // One update from the first frame and none from the two disabled ones; enabling it again brings
  // the total to 2.
  EXPECT_EQ(counter.updates, 1);
  counter.SetEnabled(true);
  Step();
  EXPECT_EQ(counter.updates, 2);
}

}  // namespace
