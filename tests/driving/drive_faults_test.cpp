// Faults on the road: every complaint of the game has a row in the fault table, each row's
// effect shows in the dump, and the physical ones are felt against the same drive on a clean car.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "car/car_part.h"
#include "driving/drive_faults.h"
#include "tests/driving/autopilot.h"
#include "tests/driving/drive_fixture.h"

namespace wrenchly::testing {
namespace {

// The smallest turn from one heading to another, in degrees.
float Turned(float from, float to) { return std::fabs(std::remainder(to - from, 360.0f)); }

using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;
using Loc = CarPart::Location;

class SymptomTexts : public WorldTest {};

TEST_F(SymptomTexts, EveryComplaintHasARowInTheFaultTable) {
  // Every text a part can draw, both draws of every kind at every corner.
  std::set<std::string> texts;
  engine::SceneObject& o = Make("Part");
  auto& part = o.AddComponent<CarPart>();
  auto collect = [&] {
    for (int draw = 0; draw < 64; ++draw) {
      try {
        if (std::string t = part.GetBreakingDescription(); !t.empty()) texts.insert(t);
      } catch (const engine::ArgumentOutOfRange&) {
        return;  // a corner the kind has no phrase for
      }
    }
  };
  part.parttype = CarPart::PartType::EnginePart;
  for (int k = 0; k < static_cast<int>(EP::NumberOfEnginePartTypes); ++k) {
    part.engineparttype = static_cast<EP>(k);
    collect();
  }
  part.parttype = CarPart::PartType::SuspensionPart;
  for (int k = 0; k < static_cast<int>(SP::NumberOfSuspensionPartTypes); ++k)
    for (Loc l : {Loc::FrontLeft, Loc::FrontRight, Loc::RearLeft, Loc::RearRight}) {
      part.suspensionparttype = static_cast<SP>(k);
      part.location = l;
      collect();
    }
  ASSERT_GT(texts.size(), 40u);
  const FaultTable& table = FaultTable::Shared();
  for (const std::string& t : texts) {
    auto row = table.effectsBySymptom.find(t);
    ASSERT_NE(row, table.effectsBySymptom.end()) << "no row for \"" << t << "\"";
    EXPECT_FALSE(row->second.empty()) << t;
  }
}

// Breaks `part` with `symptom` on the car in the workshop.
class FaultDriveTest : public DriveTest {
 protected:
  void Break(const std::string& part, const std::string& symptom) {
    CarPart* p = OnCar(part);
    ASSERT_NE(p, nullptr) << part;
    p->SetIsBroken(true);
    p->SetBreakingDescription(symptom);
  }
  // Drives the start straight with `pedal` until `speed`, then holds `after` for `seconds`,
  // steering along the line; returns the seconds `effect` was felt in that second part.
  float Felt(const std::string& effect, float speed, float after, float seconds, bool fromStart = false) {
    Autopilot pilot;
    size_t progress = 0;
    float felt = 0;
    ParametersKeeper* car = core().CarOnLift();
    auto stepOnce = [&](float pedal) {
      Pedal(pedal);
      Steer(pilot.Steer(car->transform().position(), car->transform().forward(), progress));
      Step();
      engine::Json e = Effect(effect);
      if (!e.is_null() && e["felt"]) felt += kFrameTime;
    };
    for (int i = 0; i < 60 * 20 && car->Speed < speed; ++i) stepOnce(1);
    if (fromStart) felt = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) stepOnce(after);
    return felt;
  }
};

TEST_F(FaultDriveTest, EveryRowsEffectShowsInTheDump) {
  Select("Volna");
  const FaultTable& table = FaultTable::Shared();
  // Each complaint on one part in turn: the drive arms its effects, named with the part and
  // the complaint.
  for (const auto& [symptom, effects] : table.effectsBySymptom) {
    CarPart* p = OnCar("BrakeDisk_FrontRight");
    p->SetIsBroken(true);
    p->SetBreakingDescription(symptom);
    ASSERT_TRUE(drive().Begin());
    Step();
    engine::Json d = Dump();
    for (const std::string& name : effects) {
      engine::Json e = Effect(name);
      ASSERT_FALSE(e.is_null()) << symptom << ": " << name;
      EXPECT_EQ(e["symptom"], symptom);
      EXPECT_EQ(e["part"], "BrakeDisk_FrontRight");
      EXPECT_EQ(e["corner"], "FR");
    }
    drive().BackToLift();
    Step();
    p->SetIsBroken(false);
  }
}

// Up to 50 km/h on the start straight, then the brake pedal without steering until the car stops.
struct BrakingRun {
  float distance = 0;  // metres from the first press to standstill
  float turned = 0;    // degrees the heading changed meanwhile
  float squealed = 0;  // seconds the squeal was heard
  bool effectsWhileBraking = false;
  bool stopLightsLit = false;  // both, all the way
};

class BrakingTest : public FaultDriveTest {
 protected:
  BrakingRun Brake() {
    BrakingRun run;
    DriveOut();
    ParametersKeeper* car = core().CarOnLift();
    for (int i = 0; i < 60 * 15 && car->Speed < 50; ++i) {
      Pedal(1);
      Step();
    }
    const float heading = car->transform().eulerAngles().y;
    const engine::Vector3 from = car->transform().position();
    Steer(0);
    CarController* controller = car->GetComponent<CarController>();
    run.stopLightsLit = true;
    for (int i = 0; i < 60 * 10 && car->Speed >= 1; ++i) {
      Pedal(-1);
      Step();
      // The lights follow the brake from the next physics step on.
      if (i > 3 && car->Speed > 3)
        run.stopLightsLit = run.stopLightsLit && controller->LeftStoplight->activeSelf() && controller->RightStoplight->activeSelf() &&
                            !controller->LeftReverselight->activeSelf();
      engine::Json e = Effect("brake_squeal");
      if (!e.is_null() && e["felt"]) run.squealed += kFrameTime;
      run.effectsWhileBraking = run.effectsWhileBraking || !Dump()["effects"].empty();
    }
    Pedal(0);
    run.distance = engine::Vector3::Distance(from, car->transform().position());
    run.turned = Turned(heading, car->transform().eulerAngles().y);
    return run;
  }
};

TEST_F(BrakingTest, CleanCarBrakesStraightAndSilently) {
  Select("Volna");
  BrakingRun run = Brake();
  EXPECT_FALSE(run.effectsWhileBraking);
  EXPECT_TRUE(run.stopLightsLit);
  EXPECT_LT(run.turned, 1.0f);
  EXPECT_LT(run.distance, 20);
}

TEST_F(BrakingTest, BrokenFrontRightDiskSquealsAndPullsOnBraking) {
  Select("Volna");
  Break("BrakeDisk_FrontRight", "Свист при торможении спереди справа");
  BrakingRun run = Brake();
  EXPECT_GT(run.squealed, 0.5f);
  EXPECT_GT(run.turned, 3.0f);
}

TEST_F(BrakingTest, WornDiskMakesTheBrakingDistanceLonger) {
  Select("Volna");
  const float clean = Brake().distance;
  drive().BackToLift();
  Step();
  Break("BrakeDisk_FrontLeft", "Увеличился тормозной путь");
  const float worn = Brake().distance;
  EXPECT_GT(worn, clean * 1.3f);
}

// A drive that gives every effect its moment: away from the apron, over the bump strip at
// speed, hard on the brakes, then idling. Returns the seconds each effect was felt.
std::map<std::string, float> FeltOnARun(engine::World& w, ParametersKeeper& car) {
  std::map<std::string, float> felt;
  Autopilot pilot;
  size_t progress = 0;
  auto step = [&](float pedal) {
    w.input().FeedAxis("Vertical", pedal);
    w.input().FeedAxis("Horizontal", pilot.Steer(car.transform().position(), car.transform().forward(), progress));
    w.Step(kFrameTime);
    const engine::Json d = DrivingDump(w);
    for (const auto& e : d["effects"])
      if (e["felt"]) felt[e["name"].get<std::string>()] += kFrameTime;
  };
  for (int i = 0; i < 60 * 12 && car.transform().position().x < TestTrack::kBumpsTo + 6; ++i) step(car.Speed < 45 ? 1 : 0);
  for (int i = 0; i < 60 * 2; ++i) step(0);
  for (int i = 0; i < 60 * 4 && car.Speed >= 1; ++i) step(-1);
  for (int i = 0; i < 60 * 5; ++i) step(0);
  w.input().FeedAxis("Vertical", 0);
  return felt;
}

TEST_F(FaultDriveTest, EveryEffectIsFeltOnTheRoadAndNoneOnACleanCar) {
  Select("Volna");
  DriveOut();
  EXPECT_TRUE(FeltOnARun(world(), *core().CarOnLift()).empty());
  drive().BackToLift();
  Step();
  // One complaint for each effect of the table, on a front-left part.
  std::map<std::string, std::string> symptomOf;
  for (const auto& [symptom, effects] : FaultTable::Shared().effectsBySymptom)
    for (const std::string& e : effects) symptomOf.emplace(e, symptom);
  for (const auto& [effect, symptom] : symptomOf) {
    Break("Hub_FrontLeft", symptom);
    DriveOut();
    auto felt = FeltOnARun(world(), *core().CarOnLift());
    EXPECT_GT(felt[effect], 0) << effect << " (" << symptom << ") was never felt";
    drive().BackToLift();
    Step();
    OnCar("Hub_FrontLeft")->SetIsBroken(false);
  }
}

// How much the front-left spring still works over the 20 m after the bump strip.
float RockingAfterTheBumps(engine::World& w, ParametersKeeper& car) {
  Autopilot pilot;
  size_t progress = 0;
  float moved = 0, last = 0;
  bool after = false;
  for (int i = 0; i < 60 * 14; ++i) {
    const engine::Vector3 at = car.transform().position();
    engine::WheelCollider& frontLeft = *car.WheelFL()->WheelCollider.Get();
    if (at.x > TestTrack::kBumpsTo + 1.5f && !after) after = true, last = frontLeft.compression;
    if (after && at.x > TestTrack::kBumpsTo + 1.5f + 20) break;
    w.input().FeedAxis("Vertical", car.Speed < 35 ? 1.0f : 0.0f);
    w.input().FeedAxis("Horizontal", pilot.Steer(at, car.transform().forward(), progress));
    w.Step(kFrameTime);
    if (after) moved += std::fabs(frontLeft.compression - last), last = frontLeft.compression;
  }
  return moved;
}

TEST_F(FaultDriveTest, BrokenAbsorberKeepsRockingAfterTheBumpStrip) {
  Select("Volna");
  DriveOut();
  const float clean = RockingAfterTheBumps(world(), *core().CarOnLift());
  drive().BackToLift();
  Step();
  Break("Absorber_FrontLeft", "Долго качается после кочки");
  DriveOut();
  const float broken = RockingAfterTheBumps(world(), *core().CarOnLift());
  EXPECT_GT(broken, clean * 2) << "clean " << clean << ", broken " << broken;
  drive().BackToLift();
  Step();
  // The damper the fault took away is back once the car is on the lift.
  for (const aWheel& w : core().CarOnLift()->Wheels) EXPECT_FLOAT_EQ(w.WheelCollider->suspensionSpring.damper, 4500);
}

TEST_F(FaultDriveTest, EngineFaultsChangeHowTheCarStartsAndPulls) {
  struct Case {
    const char* part;
    const char* symptom;
    bool runsAfterOneSecond, runsAfterFiveSeconds;
    float speedAfterFiveSeconds;  // at most this (km/h), flat out from the apron
  };
  const Case cases[] = {
      {"EngineBlock", "Стучит под капотом", true, true, 200},        // knocks, drives
      {"IgnitionSystem", "Не могу завести", false, false, 1},          // never starts
      {"IgnitionSystem", "Тяжело заводится", false, true, 200},       // starts late
      {"TimingBelt", "Упала мощность авто", true, true, 28},           // slow
      {"Hub_RearLeft", "Не едет", true, true, 1},                     // does not move
  };
  Select("Volna");
  for (const Case& c : cases) {
    Break(c.part, c.symptom);
    ASSERT_TRUE(drive().Begin());
    StepSeconds(TestDrive::kRollOutSeconds + 1.0f);
    EXPECT_EQ(core().CarOnLift()->Engine.IsEngineWorking, c.runsAfterOneSecond) << c.symptom;
    Pedal(1);
    StepSeconds(4);
    EXPECT_EQ(core().CarOnLift()->Engine.IsEngineWorking, c.runsAfterFiveSeconds) << c.symptom;
    EXPECT_LE(core().CarOnLift()->Speed, c.speedAfterFiveSeconds) << c.symptom;
    Pedal(0);
    drive().BackToLift();
    Step();
    OnCar(c.part)->SetIsBroken(false);
  }
}

}  // namespace
}  // namespace wrenchly::testing
