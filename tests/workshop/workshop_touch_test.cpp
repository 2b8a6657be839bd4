// Touching the car on the lift through the pointer, as the window feeds it: selecting, holding
// to unmount, what cancels a hold, and what a tap does in each mode.
#include "tests/workshop/touch_fixture.h"

namespace wrenchly::testing {
namespace {

// Feeds pointer input to the running workshop and checks what the touch does to the part, the
// camera and the screens. A first tap selects a part; a press on the selected part starts a hold,
// shown by a filling ring, and the part comes off after about 0.7 seconds. Tests use script lines
// for whole gestures, and PressOn with Release where they must look in the middle of a hold. The
// times are chosen on either side of that limit: 0.5 seconds is too short and 0.7 is enough.
TEST_F(TouchTest, TheCarRestsOnTheLiftWithoutMoving) {
  StepSeconds(1.5f);  // it settles on the pads
  // Taken only after the car has settled; an earlier reading would count the drop onto the pads as
  // drift.
  engine::Vector3 settled = core().Car->transform().position();
  EXPECT_NEAR(settled.y, core().GaragePoint->transform().position().y, 0.15f) << "it sits on the lift's pads";
  StepSeconds(3);
  engine::Vector3 later = core().Car->transform().position();
  EXPECT_LT((later - settled).Magnitude(), 0.005f);
  EXPECT_LT(core().car_rigidbody->velocity.Magnitude(), 0.01f);
  EXPECT_FALSE(core().car_rigidbody->isKinematic) << "the lift holds it, not a frozen body";
}

TEST_F(TouchTest, ATapSelectsAPartInGreenAndASecondPressHeldUnmountsIt) {
  SwitchMode(GameMode::Unmount);
  int selections = 0;
  // The handler refers to a local counter, so it is removed by its token before the test ends.
  auto token = core().SelectPartAction.Add([&](CarPart*) { ++selections; });
  Script("touch-part Wheel_FrontLeft");
  CarPart* wheel = OnCar("Wheel_FrontLeft");
  ASSERT_EQ(core().SelectedCarPart(), wheel);
  EXPECT_TRUE(IsGreen(wheel));
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(core().CameraController->target.Get(), &wheel->gameObject()) << "the camera turns to the touched part";

  PressOn("Wheel_FrontLeft");
  EXPECT_TRUE(core().PressStarted());
  ASSERT_NE(PressIndicator(), nullptr);
  EXPECT_TRUE(PressIndicator()->gameObject().activeSelf());
  // Half of the 0.7 seconds, so the ring should stand near 0.5.
  StepSeconds(0.35f);
  EXPECT_NEAR(PressIndicator()->fillAmount, 0.5f, 0.05f) << "the ring fills with the hold";
  // 0.35 + 0.4 = 0.75 seconds, past the limit, so the wheel is off before the pointer is released.
  StepSeconds(0.4f);
  Release();
  EXPECT_EQ(OnCar("Wheel_FrontLeft"), nullptr);
  EXPECT_NE(Loose("Wheel_FrontLeft"), nullptr);
  EXPECT_NE(Loose("Wheel_FrontLeft_FAKE"), nullptr) << "a placeholder stays where the wheel was";
  EXPECT_FALSE(PressIndicator()->gameObject().activeSelf());
  EXPECT_EQ(PressIndicator()->fillAmount, 0);
  core().SelectPartAction.Remove(token);
}

TEST_F(TouchTest, AHoldReleasedBeforeItsTimeUnmountsNothing) {
  SwitchMode(GameMode::Unmount);
  // The tap is needed first, because a hold works on the part already selected.
  Script("touch-part Wheel_FrontLeft\nhold-part Wheel_FrontLeft 0.5");
  EXPECT_NE(OnCar("Wheel_FrontLeft"), nullptr);
  EXPECT_FALSE(core().PressStarted());
  StepSeconds(1);
  EXPECT_NE(OnCar("Wheel_FrontLeft"), nullptr) << "the hold does not finish after the release";
  // No new tap is made: the broken-off hold left the wheel selected.
  Script("hold-part Wheel_FrontLeft 0.7");
  EXPECT_EQ(OnCar("Wheel_FrontLeft"), nullptr);
}

TEST_F(TouchTest, AWidgetUnderThePointerBlocksTheTouchAndCancelsAHold) {
  SwitchMode(GameMode::Unmount);
  engine::Vector2 point = ScreenPointOf("Wheel_FrontLeft");
  // A panel over the wheel, shown when the test says so.
  engine::SceneObject& canvas = world().CreateObject("TestCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = 50;
  canvas.AddComponent<engine::RectTransform>();
  engine::SceneObject& panel = world().CreateObject("Panel", &canvas);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>();
  Step();

  Script("touch-part Wheel_FrontLeft");
  // The panel covers the wheel, so the same touch that selects it further down must do nothing
  // here.
  EXPECT_EQ(core().SelectedCarPart(), nullptr) << "the touch went to the panel";

  canvas.SetActive(false);
  Script("touch-part Wheel_FrontLeft");
  ASSERT_EQ(core().SelectedCarPart(), OnCar("Wheel_FrontLeft"));
  PressOn("Wheel_FrontLeft");
  ASSERT_TRUE(core().PressStarted());
  StepSeconds(0.3f);
  // The panel appears 0.3 seconds into the hold. With the 0.6 that follow, the press lasts 0.9
  // seconds, so the wheel would come off if the hold were not cancelled.
  canvas.SetActive(true);
  StepSeconds(0.6f);
  EXPECT_FALSE(core().PressStarted());
  Release();
  EXPECT_NE(OnCar("Wheel_FrontLeft"), nullptr);
  (void)point;
}

TEST_F(TouchTest, PressingAPartOthersSitOnIsRefusedWithTheErrorSound) {
  SwitchMode(GameMode::Unmount);
  int errors = Plays("ErrorSound");
  Script("touch-part EngineBlock");
  // A blocked part can still be selected; the refusal comes with the press that would start the
  // hold.
  ASSERT_EQ(core().SelectedCarPart(), OnCar("EngineBlock"));
  PressOn("EngineBlock");
  EXPECT_FALSE(core().PressStarted());
  EXPECT_FALSE(PressIndicator()->gameObject().activeSelf());
  EXPECT_EQ(Plays("ErrorSound"), errors + 1);
  // Longer than a full hold, to show that the refused press does not start one later.
  StepSeconds(1);
  Release();
  EXPECT_NE(OnCar("EngineBlock"), nullptr);
}

// Where a tap only turns the camera to the part: a mounted part in mount mode, any part in the
// show-details mode.
TEST_F(TouchTest, InMountAndShowDetailsATapOnAMountedPartOnlyTurnsTheCamera) {
  for (GameMode mode : {GameMode::Mount, GameMode::ShowDetails}) {
    SCOPED_TRACE(engine::EnumToString(mode));
    SwitchMode(GameMode::Unmount);
    // Clears what the previous round may have left, so that an empty selection below is the result
    // of this round's tap.
    core().ResetSelectedDetail();
    SwitchMode(mode);
    Script("touch-part Wheel_RearRight");
    CarPart* wheel = OnCar("Wheel_RearRight");
    EXPECT_EQ(core().SelectedCarPart(), nullptr);
    EXPECT_EQ(core().CameraController->target.Get(), &wheel->gameObject());
    // Long enough to unmount the wheel in unmount mode, so the mode alone is what keeps it on.
    Script("hold-part Wheel_RearRight 0.8");
    EXPECT_EQ(OnCar("Wheel_RearRight"), wheel);
  }
}

TEST_F(TouchTest, HoldingAPlaceholderInMountModeOpensTheStorageList) {
  SwitchMode(GameMode::Unmount);
  // Taking the wheel off is what creates the placeholder this test holds.
  Script("touch-part Wheel_FrontLeft\nhold-part Wheel_FrontLeft 0.7");
  ASSERT_NE(Loose("Wheel_FrontLeft_FAKE"), nullptr);
  SwitchMode(GameMode::Mount);
  Step();
  ASSERT_TRUE(Loose("Wheel_FrontLeft_FAKE")->gameObject().activeInHierarchy()) << "mount mode shows the placeholder";
  Script("touch-part Wheel_FrontLeft_FAKE\nhold-part Wheel_FrontLeft_FAKE 0.7");
  EXPECT_TRUE(IsShown(GuiManager::Instance(world())->StorageScreen()));
}

// A press that does not leave a 7-pixel circle is a tap: the camera does not turn.
TEST_F(TouchTest, ADragShorterThanSevenPixelsDoesNotTurnTheCamera) {
  CamControl& cam = *core().CameraController;
  auto& in = world().input();
  engine::Vector2 start{1160, 400};  // empty floor right of the car: no part, no widget
  in.FeedPointerMove(start);
  // Lets the camera come to rest, so that the angles read next change only through the drag.
  StepSeconds(0.5f);
  float yaw = cam.rotX, pitch = cam.rotY;
  in.FeedPointerDown(0);
  Step();
  // Six moves of one pixel end at x = 1166, still inside the circle, with frames in between so
  // that each move is processed.
  for (int i = 1; i <= 6; ++i) {
    in.FeedPointerMove({start.x + static_cast<float>(i), start.y});
    Step(3);
  }
  EXPECT_FLOAT_EQ(cam.rotX, yaw);
  EXPECT_FLOAT_EQ(cam.rotY, pitch);
  // The same press goes on without a release, from 7 to 30 pixels, so leaving the circle is the
  // only thing that changes.
  for (int i = 7; i <= 30; ++i) {
    in.FeedPointerMove({start.x + static_cast<float>(i), start.y});
    Step(2);
  }
  in.FeedPointerUp(0);
  Step();
  EXPECT_GT(cam.rotX, yaw + 5) << "a longer drag turns it";
}

}  // namespace
}  // namespace wrenchly::testing
