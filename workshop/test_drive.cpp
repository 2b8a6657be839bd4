#include "workshop/test_drive.h"

#include "core/game_manager.h"
#include "driving/test_track.h"
#include "engine/core/log.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

// The cached instance is shared by all worlds. When it belongs to another world than the one asked
// for, it is dropped and looked up again. The result can be null.
TestDrive* TestDrive::Of(const engine::World& world) {
  static engine::SceneInstance<TestDrive> instance;
  TestDrive* d = instance.Get(world);
  if (d && &d->world() != &world) {
    instance = {};
    d = instance.Get(world);
  }
  return d;
}

CarConstructorCore* TestDrive::Core() const { return GetComponent<CarConstructorCore>(); }

// The helpers live on the workshop object, not on the car, so they serve one drive after another.
void TestDrive::Start() {
  faults_ = &gameObject().AddComponent<DriveFaults>();
  touch_ = &gameObject().AddComponent<TouchDriveControls>();
}

ParametersKeeper* TestDrive::LiftCar() const { return Core() ? Core()->CarOnLift() : nullptr; }

// Reports only the first reason that applies, and leaves why untouched when the drive can start.
// why may be null.
bool TestDrive::CanStart(std::string* why) const {
  auto say = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  CarConstructorCore* core = Core();
  if (active()) return say("the car is already out on the track");
  if (!core || !core->CarOnLift()) return say("there is no car on the lift");
  if (!core->isEngineOk || !core->isSuspensionOk) return say("the car is not complete: every part must be mounted");
  return true;
}

bool TestDrive::Begin() {
  std::string why;
  if (!CanStart(&why)) {
    engine::Log::Warningf("No test drive: {}", why);
    return false;
  }
  CarConstructorCore* core = Core();
  ParametersKeeper* car = core->CarOnLift();
  if (GameManager* gm = GameManager::Instance(world())) gm->SwitchGameMode(GameMode::Garage);
  // The garage shows every group again, but only while the workshop is in its own mode, which
  // ends below: a drive begun from the unmount view would leave with the body hidden.
  core->HideShowRoots();
  core->CloseOpenedParts();
  car_ = car;
  controller_ = car->GetComponent<CarController>();
  if (!controller_) controller_ = &car->gameObject().AddComponent<CarController>();
  liftPosition_ = car->transform().position();
  liftRotation_ = car->transform().rotation();
  if (auto* rb = car->GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
  core->gameMode = CarConstructorCore::GameMode::Driving;
  // Off the lift and out of the door the camera circles the car; behind it, it would stand in a
  // wall. The follow view takes over on the track.
  core->ChangeCamera(CamType::BodyCam);
  if (CamControl* cam = core->CameraController.Get()) {
    cam->target = &car->gameObject();
    if (auto* race = cam->GetComponent<RaceCamera>()) race->car = &car->gameObject();
  }
  TestTrack::OpenDoor(world(), true);
  if (auto* door = core->DoorOpenSound.Get()) door->Play();
  if (DriveFaults* f = faults_.Get()) f->Arm(*controller_);
  if (TouchDriveControls* t = touch_.Get()) t->shown = true;
  phase_ = Phase::RollingOut;
  clock_ = 0;
  farBendPassed_ = false;
  engine::Log::Debugf("Test drive: {} rolls off the lift", car->ShowedName);
  return true;
}

// The pose depends only on t, in seconds from 0 to kRollOutSeconds, so frame rate does not change
// the path. Each leg starts where the one before it ended. At u = 0.425 the second leg is at
// (0.425 - 0.25) / 0.35 = 0.5, halfway to the turning point and halfway through the turn.
void TestDrive::RollOut(float t) {
  ParametersKeeper* car = car_.Get();
  if (!car) return;
  // Down off the lift, turned toward the roller door, and out onto the apron.
  const engine::Vector3 floor{liftPosition_.x, 0, liftPosition_.z};
  const engine::Vector3 turn{3.0f, 0, TestTrack::kStraightZ};
  // Shares its z with the turning point, so the last leg runs straight along x, the way the car
  // then faces.
  const engine::Vector3 out{TestTrack::kDoorX + 4.0f, 0, TestTrack::kStraightZ};
  const engine::Quaternion east = engine::Quaternion::Euler(0, 90, 0);
  const float u = t / kRollOutSeconds;
  engine::Vector3 at;
  engine::Quaternion facing;
  if (u < 0.25f) {
    at = engine::Vector3::Lerp(liftPosition_, floor, u / 0.25f);
    facing = liftRotation_;
  } else if (u < 0.6f) {
    at = engine::Vector3::Lerp(floor, turn, (u - 0.25f) / 0.35f);
    facing = engine::Quaternion::Slerp(liftRotation_, east, (u - 0.25f) / 0.35f);
  } else {
    at = engine::Vector3::Lerp(turn, out, (u - 0.6f) / 0.4f);
    facing = east;
  }
  car->transform().SetPositionAndRotation(at, facing);
}

void TestDrive::Update() {
  if (phase_ == Phase::Off) return;
  ParametersKeeper* car = car_.Get();
  if (!car || !car->gameObject().activeInHierarchy() || !Core() || Core()->CarOnLift() != car) {
    // The car left the workshop during the drive (sold, handed back): nothing to bring back.
    engine::Log::Warning("Test drive: the car left the workshop; the drive ends");
    BackToLift();
    return;
  }
  clock_ += world().time().deltaTime;
  if (phase_ == Phase::RollingOut) {
    // The clamp makes a long last frame end exactly at the end of the path, not beyond it.
    RollOut(std::min(clock_, kRollOutSeconds));
    if (clock_ < kRollOutSeconds) return;
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
      rb->isKinematic = false;
      // A push forward lets the car roll on from the scripted move instead of stopping dead.
      rb->velocity = car->transform().forward() * 2.0f;
      rb->angularVelocity = {};
    }
    phase_ = Phase::Driving;
    // Starts the finish line test from this spot, not from a position left by an earlier drive.
    lastX_ = car->transform().position().x;
    // Switches only if the whole car view is still on, so a view chosen during the roll-out is
    // kept.
    if (CarConstructorCore* core = Core(); core && core->CameraController && core->CameraController->camtype == CamType::BodyCam)
      core->ChangeCamera(CamType::Follow);
    if (DriveFaults* f = faults_.Get()) f->StartEngine();
    return;
  }
  const engine::Vector3 at = car->transform().position();
  if (at.y < kLostHeight) {
    engine::Log::Warning("Test drive: the car fell off the world; it goes back to the lift");
    BackToLift();
    return;
  }
  if (at.x > TestTrack::kFarBendX) farBendPassed_ = true;
  // Counts only a crossing toward larger x, near the straight. With the line at 10, going from 9.8
  // to 10.1 counts once; the next frame starts from 10.1 and does not.
  const bool crossed = lastX_ < TestTrack::kFinishX && at.x >= TestTrack::kFinishX &&
                       std::fabs(at.z - TestTrack::kStraightZ) < TestTrack::kRoadHalfWidth + 1;
  lastX_ = at.x;
  // A crossing before the far bend does not end the drive.
  if (farBendPassed_ && crossed) {
    engine::Log::Debug("Test drive: finish line crossed");
    BackToLift();
  }
}

// Does nothing when no drive is on. If the car is gone, its own steps are skipped, but the door,
// camera and workshop mode are still put back.
void TestDrive::BackToLift() {
  if (phase_ == Phase::Off) return;
  phase_ = Phase::Off;
  if (DriveFaults* f = faults_.Get()) f->Disarm();
  if (TouchDriveControls* t = touch_.Get()) t->shown = false;
  TestTrack::OpenDoor(world(), false);
  ParametersKeeper* car = car_.Get();
  if (car) {
    car->Engine.IsEngineWorking = false;
    car->Speed = 0;
    if (auto* rb = car->GetComponent<engine::Rigidbody>()) {
      // A drive that ends during the roll-out still has a kinematic body here.
      rb->isKinematic = false;
      rb->velocity = {};
      rb->angularVelocity = {};
      // Forces still queued would otherwise push the car after it is back on the lift.
      rb->PendingForces().clear();
    }
    car->transform().SetPositionAndRotation(liftPosition_, liftRotation_);
    for (aWheel& w : car->Wheels) {
      if (engine::SceneObject* skid = w.SkidParticle.Get()) world().Destroy(*skid);
      w.SkidParticle = nullptr;
      if (engine::WheelCollider* wc = w.WheelCollider.Get()) {
        wc->motorTorque = 0;
        wc->steerAngle = 0;
        wc->rpm = 0;
        wc->isGrounded = false;
      }
    }
  }
  if (CarController* c = controller_.Get()) {
    c->EngineStopped();
  }
  if (CarConstructorCore* core = Core()) {
    core->gameMode = CarConstructorCore::GameMode::Garage;
    if (CamControl* cam = core->CameraController.Get()) {
      cam->target = core->GaragePoint.Get();
      if (auto* race = cam->GetComponent<RaceCamera>()) race->car = nullptr;
    }
    core->ChangeCamera(CamType::BodyCam);
    // The camera is back at the lift at once: the orbit stands still while the pointer rests on
    // a widget, as it does after the tap on "Back to the lift".
    if (CamControl* cam = core->CameraController.Get(); cam && cam->target) {
      // rotX is the yaw and rotY the pitch, hence the swapped order. With both at 0 and a distance
      // of 4 the camera stands 4 units behind the target on z.
      const engine::Quaternion view = engine::Quaternion::Euler(cam->rotY, cam->rotX, 0);
      cam->DistanceCam1 = cam->DistanceCam;
      cam->transform().SetPositionAndRotation(
          cam->target->transform().position() + view * engine::Vector3{0, 0, -cam->DistanceCam1}, view);
    }
    if (auto* door = core->DoorCloseSound.Get()) door->Play();
  }
  engine::Log::Debug("Test drive: the car is back on the lift");
  // Cleared last, since the steps above still use both.
  car_ = nullptr;
  controller_ = nullptr;
}

}  // namespace wrenchly
