#pragma once
// The whole game headless with a car on the lift and the test drive at hand: start it, hold
// the pedals through the input layer, and read the dump's "driving" section.
#include <string>

#include "engine/core/state_dump.h"
#include "tests/workshop/workshop_fixture.h"
#include "workshop/test_drive.h"

namespace wrenchly::testing {

class DriveTest : public WorkshopTest {
 protected:
  TestDrive& drive() { return *TestDrive::Of(world()); }
  // The whole dump's "driving" section (the dump builds every section: keep it out of loops).
  engine::Json FullDump() { return engine::StateDump::Build(world())["driving"]; }
  // The same section alone, cheap enough for every frame.
  engine::Json Dump() { return DrivingDump(world()); }
  // Starts the drive on `carName` and waits until the car is out on the track with its engine
  // running (or the starter gave up).
  void DriveOut(const std::string& carName = "Volna") {
    Select(carName);
    ASSERT_TRUE(drive().Begin());
    StepSeconds(TestDrive::kRollOutSeconds + 1.0f);
  }
  void Pedal(float vertical) { world().input().FeedAxis("Vertical", vertical); }
  void Steer(float horizontal) { world().input().FeedAxis("Horizontal", horizontal); }
  // The effect named `name` of the dump, or null.
  engine::Json Effect(const std::string& name) {
    const engine::Json d = Dump();
    for (const auto& e : d["effects"])
      if (e["name"] == name) return e;
    return nullptr;
  }
};

}  // namespace wrenchly::testing
