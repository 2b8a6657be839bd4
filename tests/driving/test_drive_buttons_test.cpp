// The test drive as the player reaches it: the task list's and the parking card's "Test drive"
// buttons, the driving bar with "Back to the lift" in place of the main screen, and the order's
// countdown going on meanwhile.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "tests/screens/player_fixture.h"
#include "workshop/test_drive.h"

namespace wrenchly::testing {
namespace {

class TestDriveButtonsTest : public PlayerTest {
 protected:
  TestDrive& drive() { return *TestDrive::Of(world()); }
  ParkingPlace* PlaceInWork() {
    for (ParkingPlace* p : world().FindAllOf<ParkingPlace>(true))
      if (p->CarForOrder() && p->CarForOrder() == core().CarOnLift()) return p;
    return nullptr;
  }
};

TEST_F(TestDriveButtonsTest, FromTheTaskListOutAndBackWhileTheOrderRunsOn) {
  ASSERT_NE(TakeOrder(), nullptr);
  Script("click TaskListButton");
  ASSERT_TRUE(Shown("Screens/TaskList/TestDriveButton"));
  ParkingPlace* place = PlaceInWork();
  ASSERT_NE(place, nullptr);
  const float progress = place->TimeProgress();
  Click("TestDriveButton");
  EXPECT_TRUE(drive().active());
  EXPECT_FALSE(Shown("Screens/TaskList"));
  EXPECT_FALSE(Shown("Screens/MainScreen"));
  EXPECT_TRUE(Shown("Screens/DrivingPanel"));
  Script("key up down\nwait 6\nkey up up");
  EXPECT_GT(core().CarOnLift()->Speed, 10);
  // The order's clock does not stop for the drive.
  EXPECT_NE(place->TimeProgress(), progress);
  Click("BackToLiftButton");
  Step();
  EXPECT_FALSE(drive().active());
  EXPECT_TRUE(Shown("Screens/MainScreen"));
  EXPECT_FALSE(Shown("Screens/DrivingPanel"));
  // With the pointer still where the button was, the camera looks at the lift again.
  const engine::Vector3 cam = core().CameraController->transform().position();
  EXPECT_LT(engine::Vector3::Distance(cam, core().GaragePoint->transform().position()), 5);
}

// The unmount view hides the body to show the parts under it; the car that drives out is whole.
TEST_F(TestDriveButtonsTest, FromTheUnmountViewTheCarDrivesWithItsBody) {
  ParametersKeeper* car = TakeOrder();
  ASSERT_NE(car, nullptr);
  auto bodyDrawn = [&] {
    int drawn = 0, all = 0;
    for (engine::MeshRenderer* r : core().Body->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      ++all;
      drawn += r->enabled() ? 1 : 0;
    }
    return all > 0 && drawn == all;
  };
  ASSERT_TRUE(bodyDrawn());
  Script("click ShowDetailsButton\nwait 0.2");
  ASSERT_FALSE(bodyDrawn());
  Script("click Tools/TaskListButton\nclick TestDriveButton\nwait 0.2");
  ASSERT_TRUE(drive().active());
  EXPECT_TRUE(bodyDrawn());
  Click("BackToLiftButton");
  Step();
  EXPECT_TRUE(bodyDrawn());
}

TEST_F(TestDriveButtonsTest, ParkingCardOffersTheDriveForTheCarOnTheLiftOnly) {
  ASSERT_NE(TakeOrder(), nullptr);
  Script("click ParkingButton\nwait 0.2");
  int shown = 0;
  for (ParkingSlotItem* card : world().FindAllOf<ParkingSlotItem>(false)) {
    engine::Transform* b = card->transform().Find("TestDriveButton");
    ASSERT_NE(b, nullptr);
    const bool onLift = card->Place() && card->Place()->CarForOrder() == core().CarOnLift();
    EXPECT_EQ(b->gameObject().activeInHierarchy(), onLift);
    shown += onLift ? 1 : 0;
  }
  ASSERT_EQ(shown, 1);
  Click("TestDriveButton");
  EXPECT_TRUE(drive().active());
  EXPECT_FALSE(Shown("Screens/ParkingScreen"));
}

}  // namespace
}  // namespace wrenchly::testing
