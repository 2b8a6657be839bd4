// The input layer as the game reads it: what was fed shows in the next frame, "down" and "up"
// last one frame, touches move through their phases.
#include "engine/input/input.h"
#include "tests/support/game_fixture.h"

using namespace engine;

namespace {

// Feeding only queues a change and BeginFrame makes it visible, so each state below is read after
// its own BeginFrame.
TEST(Input, PressAndReleaseLastOneFrameEach) {
  Input in;
  in.FeedPointerMove({10, 20});
  in.FeedPointerDown(0);
  EXPECT_FALSE(in.GetMouseButton(0)) << "nothing changes before the frame starts";
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.MousePosition(), (Vector2{10, 20}));
  // A frame with nothing new fed ends the "down" signal, while the button stays held until a
  // release is fed.
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  in.FeedPointerUp(0);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButtonUp(0));
}

// Each feed gives the full set of touches as id and position, and the phase comes from comparing
// it with the previous frame.
TEST(Input, TouchesBeginMoveStandAndEnd) {
  Input in;
  in.FeedTouches({{0, {100, 100}}, {1, {200, 100}}});
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  // Touch 0 goes from x 100 to 90, a delta of -10, while touch 1 is fed at the same place and so
  // stands still.
  in.FeedTouches({{0, {90, 100}}, {1, {200, 100}}});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{-10, 0}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
  // An empty set ends both touches. They stay readable for one frame as Ended and are dropped in
  // the next.
  in.FeedTouches({});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_THROW(in.GetTouch(0), ArgumentOutOfRange);
}

TEST(Input, KeysAndAxes) {
  Input in;
  in.FeedKey("Space", true);
  in.FeedAxis("Horizontal", 3);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown("Space"));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1) << "axes are clamped to [-1, 1]";
  // The key was already down in the last frame, so this release gives one frame of "up" with the
  // held state false.
  in.FeedKey("Space", false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp("Space"));
  EXPECT_FALSE(in.GetKey("Space"));
  // An axis that was not fed reads as zero rather than failing.
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0);
}

}  // namespace
