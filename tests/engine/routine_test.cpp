// Routines and timed calls: scaled waits, cancellation, and what a paused game does.
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;

namespace {

// Each routine leaves a marker in `steps` before or after its waits, so the order of the markers
// shows when it ran. The routines use members through `this` and so depend on the component while
// they wait.
class Waiter : public Component {
  WRENCHLY_COMPONENT(Waiter)
 public:
  std::vector<std::string> steps;
  bool flag = false;

  // `s` is passed by value, so the coroutine keeps its own copy across the wait.
  Routine Seconds(float s) {
    steps.push_back("begin");
    co_await WaitSeconds{s};
    steps.push_back("after wait");
  }
  Routine Frames() {
    steps.push_back("frame 0");
    co_await NextFrame{};
    steps.push_back("frame 1");
    co_await NextFrame{};
    steps.push_back("frame 2");
  }
  Routine Until() {
    // The condition captures `this` and reads the flag anew whenever it is checked; setting the
    // flag does not resume the routine by itself.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag seen");
  }
  Routine Child() {
    co_await WaitSeconds{0.5f};
    steps.push_back("child done");
  }
  Routine Parent() {
    // The parent stays suspended until the child has run to its end, so "child done" comes before
    // "parent resumed".
    co_await Child();
    steps.push_back("parent resumed");
  }
  void Timed() { steps.push_back("timed"); }
};

class RoutineTest : public wrenchly::testing::WorldTest {
 protected:
  // The base class has built the world before this initializer runs, so Make can be used here.
  // Each test gets its own Waiter.
  Waiter& w = Make("W").AddComponent<Waiter>();
};

TEST_F(RoutineTest, AWaitResumesOnceItsScaledTimeHasPassed) {
  w.StartRoutine(w.Seconds(1.0f));
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  StepSeconds(0.9f);
  EXPECT_EQ(w.steps.size(), 1u);
  // Together the two calls pass 1.1 s, beyond the 1.0 s wait; after the first, 0.9 s was still
  // short.
  StepSeconds(0.2f);
  EXPECT_EQ(w.steps.back(), "after wait");
}

TEST_F(RoutineTest, NextFrameAndConditionsAndChildren) {
  w.StartRoutine(w.Frames());
  w.StartRoutine(w.Until());
  w.StartRoutine(w.Parent());
  Step();
  Step();
  // Two frames are far below the child's 0.5 s and the flag is still false, so only the frame
  // routine has left markers.
  EXPECT_EQ(w.steps, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
  w.flag = true;
  Step();
  EXPECT_EQ(w.steps.back(), "flag seen");
  StepSeconds(0.6f);
  ASSERT_GE(w.steps.size(), 6u);
  // Indices 0 to 2 hold the frame markers and 3 holds "flag seen", which puts the child at 4 and
  // its parent at 5.
  EXPECT_EQ(w.steps[4], "child done");
  EXPECT_EQ(w.steps[5], "parent resumed");
}

TEST_F(RoutineTest, TimeScaleZeroStopsWaitsAndTimedCallsButNotUnscaledTime) {
  w.StartRoutine(w.Seconds(0.5f));
  w.Invoke(&Waiter::Timed, 0.5f);
  world.time().timeScale = 0;
  double unscaledBefore = world.time().unscaledTime;
  Step(120);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(w.IsInvoking(&Waiter::Timed));
  // 120 frames of 1/60 s make 2 s of unscaled time, while scaled time stays at 0.
  EXPECT_NEAR(world.time().unscaledTime - unscaledBefore, 2.0, 1e-3);
  EXPECT_EQ(world.time().time, 0.0);
  world.time().timeScale = 1;
  StepSeconds(0.51f);
  // None of the 0.5 s was used up during the pause. Both become due after it, and the routine
  // resumes before the timed call fires.
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "after wait", "timed"}));
  EXPECT_FALSE(w.IsInvoking(&Waiter::Timed));
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
  struct Case {
    const char* how;
    std::function<void(Waiter&, RoutineId)> stop;
  } cases[] = {
      {"stop that routine", [](Waiter& x, RoutineId id) { x.StopRoutine(id); }},
      {"stop all routines", [](Waiter& x, RoutineId) { x.StopAllRoutines(); }},
      {"hide the object", [](Waiter& x, RoutineId) { x.gameObject().SetActive(false); }},
      {"destroy the object", [](Waiter& x, RoutineId) { x.world().Destroy(x.gameObject()); }},
  };
  for (const auto& c : cases) {
    Waiter& x = Make(c.how).AddComponent<Waiter>();
    RoutineId id = x.StartRoutine(x.Seconds(0.2f));
    // A frame passes first, so that each case stops a routine that is already waiting and not one
    // that has just begun.
    Step();
    // Taken while `x` lives: destroying the object frees it at the end of the next frame.
    const Handle handle = x.GetHandle();
    Ref<Waiter> alive(x);
    c.stop(x, id);
    StepSeconds(0.5f);
    // The destroy case leaves `alive` empty; for it only the count below is checked.
    if (alive) {
      EXPECT_EQ(alive->steps, (std::vector<std::string>{"begin"})) << c.how;
      alive->gameObject().SetActive(true);
      StepSeconds(0.5f);
      EXPECT_EQ(alive->steps, (std::vector<std::string>{"begin"})) << c.how << ": not even when shown again";
    }
    // Beyond not resuming, a stopped routine must not stay registered under its owner's handle.
    EXPECT_EQ(world.routines().CountFor(handle), 0u) << c.how;
  }
}

TEST_F(RoutineTest, TimedCallsFireWhileHiddenAndCanBeCancelled) {
  auto& counter = Make("C").AddComponent<enginetest::Counter>();
  counter.Invoke(&enginetest::Counter::Ping, 0.1f);
  counter.Invoke(&enginetest::Counter::Ping, 0.3f);
  counter.gameObject().SetActive(false);
  StepSeconds(0.2f);
  // At 0.2 s only the call due at 0.1 s has fired, although the object is hidden.
  EXPECT_EQ(counter.timedCalls, 1);
  // Cancelling goes by method and drops the call due at 0.3 s; at 0.5 s the count is still 1.
  counter.CancelInvoke(&enginetest::Counter::Ping);
  StepSeconds(0.3f);
  EXPECT_EQ(counter.timedCalls, 1);
}

TEST_F(RoutineTest, AHiddenObjectCannotStartARoutine) {
  w.gameObject().SetActive(false);
  // The refusal is reported by a null id and a logged error, not by an exception.
  EXPECT_TRUE(w.StartRoutine(w.Seconds(1)).IsNull());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "couldn't be started"));
}

}  // namespace
