// The driving model's rules on a car record of its own: gears, revs, the redline, brakes,
// handbrake and the dashboard, stepped without the physics world.
#include <gtest/gtest.h>

#include "car/car_part.h"
#include "driving/car_controller.h"
#include "engine/ui/gui.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

class ControllerTest : public WorldTest {
 protected:
  ControllerTest() {
    car = &Make("Car");
    body = &car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    record = &car->AddComponent<ParametersKeeper>();
    for (WheelLocation corner : {WheelLocation::FL, WheelLocation::FR, WheelLocation::RL, WheelLocation::RR}) {
      engine::SceneObject& o = Make(std::string("Wheel") + engine::EnumToString(corner), car);
      aWheel w;
      w.wheelLocation = corner;
      w.WheelCollider = &o.AddComponent<engine::WheelCollider>();
      w.motor = corner == WheelLocation::RL || corner == WheelLocation::RR;
      w.handbrake = w.motor;
      w.steering = !w.motor;
      w.BrakingEfficiency = 1500;
      record->Wheels.push_back(w);
    }
    record->Engine.MotorPower = 750;
    controller = &car->AddComponent<CarController>();
    Step();
  }
  // Every driven wheel turning at `rpm`, and the engine running.
  void Roll(float rpm, float speedKmh) {
    record->Engine.IsEngineWorking = true;
    for (aWheel& w : record->Wheels) w.WheelCollider->rpm = rpm;
    record->Speed = speedKmh;
  }
  engine::WheelCollider& Collider(size_t i) { return *record->Wheels[i].WheelCollider.Get(); }

  engine::SceneObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  ParametersKeeper* record = nullptr;
  CarController* controller = nullptr;
};

TEST_F(ControllerTest, DefaultRatiosInFirstGear) {
  Roll(300, 40);
  controller->GearsShifting();
  EXPECT_FLOAT_EQ(controller->CurrentRPM, 800 + 300 * 14.4f);  // 5120
  EXPECT_FALSE(controller->isRedlined);
  // The redline of first gear lies above a wheel speed of (6000 - 800) / 14.4 = 361.1.
  controller->CurrentGear = 1;
  Roll(361, 40);
  controller->GearsShifting();
  EXPECT_FALSE(controller->isRedlined);
  controller->CurrentGear = 1;
  Roll(361.2f, 40);
  controller->GearsShifting();
  EXPECT_TRUE(controller->isRedlined);
  EXPECT_TRUE(log.Contains("Gearbox not found. Gear ratios are set to default values."));
}

TEST_F(ControllerTest, ShiftsOneGearAtATimeAndNeverPastTheTop) {
  struct Case {
    int gear;
    float wheelRpm;
    bool revsWereHigh;
    int expected;
  };
  // Gear factors with the default ratios: 14.4, 7.6, 5.6, 3.6, 2.4.
  const Case cases[] = {
      {1, 300, false, 2},   // 5120 rpm: up
      {5, 1751, false, 5},  // 5002 rpm in top gear: no up-shift
      {3, 100, true, 2},    // 1360 rpm after having been above 2000: down
      {3, 100, false, 3},   // never above 2000 since the last shift: stays
      {1, 50, true, 1},     // the first gear is the lowest
      {4, -20, false, 1},   // rolling backward: first gear
  };
  for (const Case& c : cases) {
    controller->CurrentGear = c.gear;
    controller->RevsMoreThanDecrease = c.revsWereHigh;
    Roll(c.wheelRpm, 30);
    controller->GearsShifting();
    EXPECT_EQ(controller->CurrentGear, c.expected) << "gear " << c.gear << " at wheel rpm " << c.wheelRpm;
  }
}

TEST_F(ControllerTest, BrakesWhenPressingAgainstTheRoll) {
  struct Case {
    float pedal, wheelRpm, speed;
    bool braking;
  };
  const Case cases[] = {
      {-1, 200, 20, true},     // backward while rolling forward at 20 km/h
      {-1, 200, 0.9f, false},  // below 1 km/h the pedal drives backward instead
      {1, 200, 20, false},     // throttle while rolling forward
      {1, -50, 10, true},      // forward while rolling backward
      {0, -50, 10, false},     // releasing the pedal while rolling backward releases the brake
      {-1, -50, 10, false},    // backward while rolling backward
  };
  for (const Case& c : cases) {
    world.input().FeedAxis("Vertical", c.pedal);
    Step();
    controller->WheelRPM = c.wheelRpm;
    record->Speed = c.speed;
    controller->Controls();
    EXPECT_EQ(controller->isBraking, c.braking) << "pedal " << c.pedal << " wheel rpm " << c.wheelRpm;
    EXPECT_FLOAT_EQ(controller->TorqToWheel, c.pedal * 750);
  }
}

TEST_F(ControllerTest, RedlinedWheelsLoseTorqueForwardAndGainItBackward) {
  record->Engine.IsEngineWorking = true;
  world.input().FeedAxis("Vertical", 1);
  Step();
  controller->IncreaseGearRpm = 1e9f;  // pinned in first gear
  Roll(400, 50);                       // past the redline of first gear
  controller->CurrentGear = 1;
  controller->GearsShifting();
  ASSERT_TRUE(controller->isRedlined);
  Collider(2).motorTorque = 300;
  Collider(0).motorTorque = 0;  // a wheel without torque stays without
  controller->FixedUpdate();
  EXPECT_FLOAT_EQ(Collider(2).motorTorque, 250);
  EXPECT_FLOAT_EQ(Collider(0).motorTorque, 0);
  controller->FixedUpdate();
  EXPECT_FLOAT_EQ(Collider(2).motorTorque, 200);
  // Rolling backward past the redline, the torque comes back toward zero from below.
  Roll(-400, 50);
  Collider(2).motorTorque = -300;
  controller->FixedUpdate();
  EXPECT_FLOAT_EQ(Collider(2).motorTorque, -250);
}

TEST_F(ControllerTest, HandbrakeHoldsItsWheelsTenfoldAndLoosensTheirGrip) {
  record->Engine.IsEngineWorking = true;
  Collider(2).sidewaysFriction.stiffness = 1.3f;
  record->Wheels[2].DefaultSidewaysFriction = 1.3f;
  world.input().FeedKey("space", true);
  Step();
  EXPECT_FLOAT_EQ(Collider(2).brakeTorque, 15000);
  EXPECT_FLOAT_EQ(Collider(2).sidewaysFriction.stiffness, 0.8f);
  EXPECT_FLOAT_EQ(Collider(0).sidewaysFriction.stiffness, 1.0f);  // not a handbrake wheel
  world.input().FeedKey("space", false);
  Step();
  EXPECT_FLOAT_EQ(Collider(2).sidewaysFriction.stiffness, 1.3f);
  EXPECT_FLOAT_EQ(Collider(2).brakeTorque, 0);
}

TEST_F(ControllerTest, GearboxWithOneRatioCountsAsMissing) {
  engine::SceneObject& box = Make("GearBox", car);
  auto& part = box.AddComponent<CarPart>();
  record->Engine.GearBox = &box;
  record->Engine.IsEngineWorking = true;
  part.GearRatios = {2.5f};
  part.TopGear = 3;
  controller->GearsShifting();
  EXPECT_EQ(controller->GearRatios.size(), 5u);
  EXPECT_FLOAT_EQ(controller->TopGear, 4);
  EXPECT_TRUE(log.Contains("Gearbox not found."));
  part.GearRatios = {3.5f, 2.1f, 1.4f, 1.0f, 0.8f};
  part.TopGear = 4.1f;
  controller->GearsShifting();
  EXPECT_FLOAT_EQ(controller->GearRatios[0], 3.5f);
  EXPECT_FLOAT_EQ(controller->TopGear, 4.1f);
}

TEST_F(ControllerTest, EngineOffHoldsTheCar) {
  controller->CurrentGear = 3;
  controller->CurrentRPM = 2500;
  record->Engine.IsEngineWorking = false;
  Step(2);
  EXPECT_TRUE(controller->isBraking);
  EXPECT_EQ(controller->CurrentGear, 1);
  EXPECT_FLOAT_EQ(controller->CurrentRPM, 0);
  EXPECT_FLOAT_EQ(Collider(0).brakeTorque, 1500);
  EXPECT_FALSE(controller->WCSubstepsApplyed);
}

TEST_F(ControllerTest, DashboardNeedlesAndGear) {
  struct Case {
    float speed, angle;
  };
  for (Case c : {Case{0, -45}, Case{90, 90}, Case{180, 225}, Case{260, 225}}) {
    record->Speed = c.speed;
    EXPECT_FLOAT_EQ(controller->SpeedometerAngle(), c.angle) << c.speed << " km/h";
  }
  controller->CurrentRPM = 6000;
  EXPECT_FLOAT_EQ(controller->TachometerAngle(), 140);
  controller->CurrentRPM = 0;
  EXPECT_FLOAT_EQ(controller->TachometerAngle(), -45);
  // Drawn only while the engine works, with the needles turned about the dials' centres.
  record->Engine.IsEngineWorking = false;
  engine::Gui::BeginFrame();
  Step();
  for (const auto& c : engine::Gui::Commands()) EXPECT_NE(c.text, "driving/speedometer.png");
  record->Engine.IsEngineWorking = true;
  engine::Gui::BeginFrame();
  controller->OnGUI();
  record->Speed = 180;
  controller->CurrentGear = 2;
  engine::Gui::BeginFrame();
  controller->OnGUI();
  bool sawNeedle = false, sawGear = false;
  for (const auto& c : engine::Gui::Commands()) {
    if (c.text == "driving/needle.png" && c.pivot.x == 1280 - 125) {
      sawNeedle = true;
      EXPECT_FLOAT_EQ(c.rotation, 225);
    }
    if (c.kind == engine::GuiCommand::Label && c.text.rfind("Gear: ", 0) == 0) sawGear = true;
  }
  EXPECT_TRUE(sawNeedle);
  EXPECT_TRUE(sawGear);
}

}  // namespace
}  // namespace wrenchly::testing
