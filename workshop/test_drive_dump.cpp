// The state dump's "driving" section: the test drive, the car's speed, revs, gear, brakes and
// steering, where it is on the track, and the fault effects it carries.
#include "driving/test_track.h"
#include "engine/core/state_dump.h"
#include "workshop/test_drive.h"
#include "workshop/workshop_scene.h"

namespace wrenchly {

// The defaults go in first and are returned as they stand when there is no TestDrive or no drive
// under way. Keys without a default, such as phase, position and travel, therefore exist only
// during a drive, and a reader must allow for their absence.
engine::Json DrivingDump(engine::World& world) {
  using engine::Json;
  TestDrive* drive = TestDrive::Of(world);
  Json j = {{"active", false}, {"car", nullptr}, {"engineWorking", false}, {"speed", 0}, {"rpm", 0}, {"gear", 1},
            {"braking", false}, {"handbrake", false}, {"steering", 0}, {"onTrack", false}, {"effects", Json::array()}};
  if (!drive) return j;
  // Asked before the check for a running drive, so the answer is there while the car still stands
  // on the lift.
  j["canStart"] = drive->CanStart();
  ParametersKeeper* car = drive->Car();
  CarController* c = drive->Controller();
  if (!drive->active() || !car || !c) return j;
  const engine::Vector3 at = car->transform().position();
  j["active"] = true;
  j["phase"] = drive->phase() == TestDrive::Phase::RollingOut ? "rollingOut" : "driving";
  j["car"] = car->CarName;
  j["engineWorking"] = car->Engine.IsEngineWorking;
  j["speed"] = car->Speed;
  // The jitter is added here because CurrentRPM does not include it: 3000 with a jitter of -150 is
  // dumped as 2850.
  j["rpm"] = c->CurrentRPM + c->modifiers.rpmJitter;
  j["gear"] = c->CurrentGear;
  j["braking"] = c->isBraking;
  j["handbrake"] = c->isHandBraking;
  j["steering"] = c->SteeringAngle;
  j["onTrack"] = TestTrack::OnTrack(at);
  j["stretch"] = TestTrack::Stretch(at);
  j["position"] = Json::array({at.x, at.y, at.z});
  j["heading"] = car->transform().eulerAngles().y;
  j["lapStarted"] = drive->lapStarted();
  j["skidding"] = c->anyWheelSkidding;
  Json travel = Json::object();
  // Keyed by the name of the wheel's location, so the order of the Wheels list does not matter to
  // a reader.
  for (const aWheel& w : car->Wheels) travel[engine::EnumToString(w.wheelLocation)] = w.Travel;
  j["travel"] = travel;
  // Indexed by an effect's corner, so this order has to follow the corner numbering, 0 to 3; a
  // negative corner means the effect belongs to no wheel and is dumped as null.
  static const char* kCorners[] = {"FL", "FR", "RL", "RR"};
  if (DriveFaults* f = drive->Faults()) {
    j["cranking"] = f->cranking();
    for (const ArmedEffect& e : f->Effects())
      j["effects"].push_back({{"name", e.name},
                              {"symptom", e.symptom},
                              {"part", e.part},
                              {"corner", e.corner >= 0 ? Json(kCorners[e.corner]) : Json(nullptr)},
                              {"felt", e.felt}});
  }
  return j;
}

void RegisterDrivingDump() { engine::StateDump::Register("driving", DrivingDump); }

}  // namespace wrenchly
