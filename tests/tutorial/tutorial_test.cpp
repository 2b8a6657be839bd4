// The guided tutorial played through the real game: slides pressed where they ring, parts held
// where the camera sees them.
#include <gtest/gtest.h>

#include "car/car_part.h"
#include "engine/input/screen_locator.h"
#include "engine/scene/world.h"
#include "orders/orders_manager.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "tutorial/fake_tutor_elem.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {
namespace {

class TutorialTest : public GameTest {
 protected:
  void SetUp() override {
    tutorialSlides = true;
    StartGame();
  }
  TutorialManager1& tutor() { return *TutorialManager1::Instance(world()); }
  Game game() { return {world()}; }
  void Press(const std::string& target) {
    Click(target);
    Step(2);
  }
  // The front-left brake order to the lift: steps 0 to 10.
  void PlayToTheLift() {
    StepSeconds(1.1f);
    ASSERT_EQ(tutor().ShownSlide(), 0);
    Press("Slide0/Press");
    Press("Slide1/Card/OkButton");
    Press("Slide2/SimpleCard");
    Press("Slide3/Card/OkButton");
    ASSERT_EQ(tutor().ShownSlide(), 5);
    Press("Slide5/OrderDetails/RepairButton");
    StepSeconds(1.5f);
    ASSERT_EQ(tutor().ShownSlide(), 6) << tutor().WaitingFor();
    Press("Slide6/Card/OkButton");
    Press("Slide7/Card/NextButton");
    Press("Slide8/Card/NextButton");
    Press("Slide9/Card/OkButton");
  }
  CarPart* Part(CarPart::SuspensionPartType kind, CarPart::Location at) {
    for (CarPart* p : game().workshop().Car->GetComponentsInChildren<CarPart>(false))
      if (p->parttype == CarPart::PartType::SuspensionPart && p->suspensionparttype == kind && p->location == at)
        return p;
    return nullptr;
  }
};

TEST_F(TutorialTest, TheFirstSlideComesAfterASecondAndOnlyOneSlideShowsAtATime) {
  StepSeconds(0.9f);
  EXPECT_EQ(tutor().ShownSlide(), -1);
  StepSeconds(0.2f);
  EXPECT_EQ(tutor().ShownSlide(), 0);
  EXPECT_EQ(tutor().WaitingFor(), "_orderButtonPressed");
  EXPECT_TRUE(log.Contains("ShowSlide 0"));
  // Pressing what the ring shows opens the real orders screen under the next slide.
  Press("Slide0/Press");
  EXPECT_TRUE(world().Find("MainScreen/OrdersScreen") != nullptr);
  EXPECT_EQ(tutor().ShownSlide(), 1);
  int shown = 0;
  for (auto& s : tutor().Slides()) shown += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(TutorialTest, TheOrderIsTakenThroughTheCopiesAndSlideFourIsPassedOver) {
  PlayToTheLift();
  EXPECT_FALSE(log.Contains("ShowSlide 4"));
  EXPECT_TRUE(log.Contains("BBBBBBBBBBBBBBBB"));
  EXPECT_TRUE(log.Contains("ORDER FOR TUTOR"));
  ParkingPlace& place = game().place(0);
  EXPECT_FALSE(place.IsEmpty()) << "the order went to the car park";
  EXPECT_EQ(tutor().Step(), 11);
  EXPECT_EQ(tutor().ShownSlide(), -1);
}

TEST_F(TutorialTest, OnlyTheFrontLeftWheelAndABrokenDiskMoveTheWorkshopSteps) {
  PlayToTheLift();
  ASSERT_EQ(tutor().WaitingFor(), "_wheelUnmounted");
  CarConstructorCore& core = game().workshop();
  CarPart* right = Part(CarPart::SuspensionPartType::Wheel, CarPart::Location::FrontRight);
  ASSERT_NE(right, nullptr);
  std::vector<CarPart*> off;
  UnmountWithDependants(core, *right, off);
  Step(2);
  EXPECT_EQ(tutor().WaitingFor(), "_wheelUnmounted") << "the front-right wheel is not the one";
  // A disk that is not broken does not count as the broken one taken off.
  CarPart* rightDisk = Part(CarPart::SuspensionPartType::BrakeDisk, CarPart::Location::FrontRight);
  ASSERT_NE(rightDisk, nullptr);
  ASSERT_FALSE(rightDisk->IsBroken());
  UnmountWithDependants(core, *rightDisk, off);
  CarPart* left = Part(CarPart::SuspensionPartType::Wheel, CarPart::Location::FrontLeft);
  ASSERT_NE(left, nullptr);
  UnmountWithDependants(core, *left, off);
  Step(2);
  EXPECT_EQ(tutor().ShownSlide(), 10);
  Press("Slide10/Card/OkButton");
  CarPart* caliper = Part(CarPart::SuspensionPartType::Caliper, CarPart::Location::FrontLeft);
  ASSERT_NE(caliper, nullptr);
  UnmountWithDependants(core, *caliper, off);
  Step(2);
  EXPECT_EQ(tutor().ShownSlide(), 11);
}

TEST_F(TutorialTest, SkippingAsksFirstThenEndsTheTutorialAndItsFixedCourse) {
  StepSeconds(1.1f);
  Press("Slide0/Card/SkipButton");
  ASSERT_TRUE(world().Find("Tutorial/SkipConfirm") != nullptr);
  Press("SkipConfirm/No");
  EXPECT_EQ(tutor().ShownSlide(), 0) << "No keeps the tutorial";
  Press("Slide0/Card/SkipButton");
  Press("SkipConfirm/Yes");
  EXPECT_TRUE(tutor().Skipped());
  EXPECT_FALSE(tutor().TutorStarted) << "the tutor's order and auction end with it";
  EXPECT_EQ(tutor().ShownSlide(), -1);
  StepSeconds(2);
  EXPECT_FALSE(tutor().ScriptRunning());
}

}  // namespace
}  // namespace wrenchly::testing
