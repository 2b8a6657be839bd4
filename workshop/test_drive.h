#pragma once
// The test drive: the car on the lift, complete, rolls off through the roller door onto the test
// track, where the player drives it and feels and hears what is still broken; "Back to the
// lift", or crossing the finish line after a lap, brings it back to the lift as it was. The
// game goes on meanwhile: money, the order's countdown and the save.
#include <string>

#include "driving/car_controller.h"
#include "driving/drive_faults.h"
#include "driving/drive_input.h"
#include "driving/race_camera.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarConstructorCore;

// The state dump's "driving" section.
engine::Json DrivingDump(engine::World& world);

class TestDrive : public engine::Component {
  WRENCHLY_COMPONENT(TestDrive)
 public:
  enum class Phase { Off, RollingOut, Driving };
  static constexpr float kRollOutSeconds = 3.5f;
  // Below this height the car has left the world; it is brought back.
  static constexpr float kLostHeight = -5;

  static TestDrive* Of(const engine::World& world);

  // Whether the car on the lift can go for a drive now; `why` says what stops it.
  bool CanStart(std::string* why = nullptr) const;
  // Starts the drive (refused, with a log line, when CanStart says no).
  bool Begin();
  // Brings the car back to the lift as it was before the drive.
  void BackToLift();

  void Start() override;
  void Update() override;

  Phase phase() const { return phase_; }
  bool active() const { return phase_ != Phase::Off; }
  ParametersKeeper* Car() const { return car_.Get(); }
  // The car standing on the lift now (out on the track or not).
  ParametersKeeper* LiftCar() const;
  CarController* Controller() const { return controller_.Get(); }
  DriveFaults* Faults() const { return faults_.Get(); }
  bool lapStarted() const { return farBendPassed_; }

 private:
  CarConstructorCore* Core() const;
  void RollOut(float t);

  engine::Ref<ParametersKeeper> car_;
  engine::Ref<CarController> controller_;
  engine::Ref<DriveFaults> faults_;
  engine::Ref<TouchDriveControls> touch_;
  Phase phase_ = Phase::Off;
  float clock_ = 0;
  engine::Vector3 liftPosition_;
  engine::Quaternion liftRotation_;
  bool farBendPassed_ = false;
  float lastX_ = 0;
};

}  // namespace wrenchly
