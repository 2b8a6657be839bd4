// The test drive in the whole game: off the lift onto the track, round the loop with a clean
// car, and back to the lift as it was.
#include <gtest/gtest.h>

#include "core/static_data.h"
#include "tests/driving/autopilot.h"
#include "tests/driving/drive_fixture.h"

namespace wrenchly::testing {
namespace {

// Drives one whole lap in a single frame loop bounded at 60 * 120 = 7200 frames, so a stuck car
// fails the test rather than hanging it. The lift position and the gold are read before Begin,
// because the checks at the end compare against them.
TEST_F(DriveTest, CleanCarDrivesALapAndComesBackAsItWas) {
  Select("Volna");
  ParametersKeeper* car = core().CarOnLift();
  ASSERT_NE(car, nullptr);
  const engine::Vector3 liftAt = car->transform().position();
  const int gold = StaticData::Gold();
  ASSERT_TRUE(drive().Begin());
  EXPECT_EQ(core().gameMode, CarConstructorCore::GameMode::Driving);
  StepSeconds(TestDrive::kRollOutSeconds + 1.0f);
  engine::Json d = FullDump();
  EXPECT_TRUE(d["active"]);
  EXPECT_EQ(d["car"], "Volna");
  EXPECT_TRUE(d["engineWorking"]);
  EXPECT_TRUE(d["onTrack"]);
  EXPECT_TRUE(d["effects"].empty());

  Autopilot pilot;
  // The loop body does not assign this index itself; it hands it to Steer and uses it to choose
  // the target speed and to report where a failed lap stopped.
  size_t progress = 0;
  float topSpeed = 0, offTrack = 0;
  int topGear = 1;
  bool sawBraking = false;
  for (int frame = 0; frame < 60 * 120 && drive().active(); ++frame) {
    const engine::Transform& t = car->transform();
    // The x range alone would also match a later stretch of the loop passing the same x, so
    // progress below 60 limits the zone to the early part of the lap.
    const bool brakingZone = t.position().x > TestTrack::kBrakingFrom && t.position().x < TestTrack::kBrakingTo &&
                             progress < 60;
    // In the braking zone the target is 15. Elsewhere progress 51 to 149 gives 38 and the rest
    // gives 55, so index 50 outside the zone still aims for 55.
    const float wanted = brakingZone ? 15 : (progress > 50 && progress < 150 ? 38 : 55);
    Pedal(Autopilot::Pedal(car->Speed, wanted));
    Steer(pilot.Steer(t.position(), t.forward(), progress));
    Step();
    // The finish line can end the drive inside Step. Leaving here keeps the statistics to frames
    // in which the drive was still running.
    if (!drive().active()) break;
    d = Dump();
    topSpeed = std::max(topSpeed, d["speed"].get<float>());
    topGear = std::max(topGear, d["gear"].get<int>());
    sawBraking = sawBraking || (d["braking"] && brakingZone);
    // Adds up time off the track over the whole lap, so several short excursions count together
    // against the 3 second limit below.
    if (!d["onTrack"]) offTrack += kFrameTime;
    EXPECT_TRUE(d["effects"].empty());
  }
  // Both axes are released before the car is checked on the lift, so the last pedal and steering
  // values are not left applied.
  Pedal(0);
  Steer(0);
  // The loop ends either on a finished drive or on the frame limit, and this check tells the two
  // apart.
  EXPECT_FALSE(drive().active()) << "the lap did not finish; the car stopped at index " << progress;
  EXPECT_TRUE(log.Contains("Test drive: finish line crossed"));
  EXPECT_GT(topSpeed, 45);
  EXPECT_GE(topGear, 2);
  EXPECT_TRUE(sawBraking);
  EXPECT_LT(offTrack, 3.0f);
  // Back on the lift, engine off, in the workshop's own mode, and nothing was spent.
  Step(3);
  EXPECT_LT(engine::Vector3::Distance(car->transform().position(), liftAt), 0.05f);
  EXPECT_FALSE(car->Engine.IsEngineWorking);
  EXPECT_EQ(core().gameMode, CarConstructorCore::GameMode::Garage);
  EXPECT_EQ(core().CameraController->camtype, CamType::BodyCam);
  EXPECT_EQ(StaticData::Gold(), gold);
  EXPECT_FALSE(Dump()["active"]);
}

TEST_F(DriveTest, OnlyACompleteCarGoesForADrive) {
  EXPECT_FALSE(drive().Begin());  // nothing on the lift
  Select("Volna");
  // One missing wheel is enough to make the car incomplete. CanStart, Begin and the dump's
  // canStart must all agree on the refusal.
  ASSERT_TRUE(Unmount("Wheel_FrontLeft"));
  EXPECT_FALSE(drive().CanStart());
  EXPECT_FALSE(drive().Begin());
  EXPECT_TRUE(log.Contains("No test drive: the car is not complete"));
  EXPECT_FALSE(Dump()["canStart"]);
}

TEST_F(DriveTest, CameraCyclesWithCOnlyWhileDriving) {
  Select("Volna");
  // Press and release are fed in separate frames, so that each press is seen as a new one. On the
  // lift the key must leave the camera alone.
  world().input().FeedKey("c", true);
  Step();
  world().input().FeedKey("c", false);
  Step();
  EXPECT_EQ(core().CameraController->camtype, CamType::BodyCam);
  DriveOut();
  ASSERT_EQ(core().CameraController->camtype, CamType::Follow);
  // Three presses go through the whole cycle and return to Follow, the view the drive starts with.
  for (CamType expected : {CamType::BodyCam, CamType::Driver, CamType::Follow}) {
    world().input().FeedKey("c", true);
    Step();
    world().input().FeedKey("c", false);
    Step();
    EXPECT_EQ(core().CameraController->camtype, expected);
  }
  // The follow view sits behind and above the car, looking at it.
  StepSeconds(1);
  const engine::Transform& cam = core().CameraController->transform();
  const engine::Transform& car = core().CarOnLift()->transform();
  engine::Vector3 toCar = car.position() - cam.position();
  // Both vectors have length one, so a dot product above 0.7 keeps the direction to the car within
  // about 45 degrees of its heading, which puts the camera behind it.
  EXPECT_GT(engine::Vector3::Dot(toCar.Normalized(), car.forward()), 0.7f);
  EXPECT_GT(cam.position().y, car.position().y + 1);
}

TEST_F(DriveTest, BackToTheLiftMidDrive) {
  DriveOut();
  CarController* controller = core().CarOnLift()->GetComponent<CarController>();
  engine::AudioSource* engineSound = controller->EngineSound.Get();
  ASSERT_NE(engineSound, nullptr);
  EXPECT_TRUE(engineSound->isPlaying());
  // Idle values are taken with the engine running and the pedal untouched, as the baseline for the
  // comparisons under load.
  const float idlePitch = engineSound->pitch, idleVolume = engineSound->volume;
  Pedal(1);
  StepSeconds(2);
  // The engine is heard higher with the revs and louder under load.
  EXPECT_GT(engineSound->pitch, idlePitch + 0.2f);
  EXPECT_GT(engineSound->volume, idleVolume);
  EXPECT_GT(Dump()["speed"].get<float>(), 10);
  // Called while the car is still moving faster than 10, so the checks below also prove that its
  // speed does not survive the return.
  drive().BackToLift();
  Pedal(0);
  StepSeconds(1);
  ParametersKeeper* car = core().CarOnLift();
  EXPECT_LT(car->Speed, 0.5f);
  EXPECT_LT(car->transform().position().x, 1);
  EXPECT_FALSE(Dump()["active"]);
  EXPECT_FALSE(engineSound->isPlaying());
}

}  // namespace
}  // namespace wrenchly::testing
