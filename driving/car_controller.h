#pragma once
// The driving model of a car: every physics step it drives the car's four wheels from the
// player's input through an automatic gearbox with rev-dependent shifting, the service brake
// and handbrake, steering, an anti-roll bar and air drag, plays the skid, light, engine-sound
// and exhaust effects, and draws the dashboard in the immediate-mode pass. It runs only while
// the car record says the engine works; otherwise it holds the car with its brakes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "car/parameters_keeper.h"
#include "driving/puff_emitter.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene.h"

namespace wrenchly {

// What a fault of the car changes in the driving model for one step; neutral values drive clean.
struct DriveModifiers {
  float throttleScale = 1;   // share of the pedal that reaches the engine
  float powerScale = 1;      // share of the engine's power that reaches the wheels
  float steeringOffset = 0;  // degrees added to the steer angle of the steering wheels
  std::array<float, 4> brakeScale{1, 1, 1, 1};  // by corner (FL, FR, RL, RR)
  float idleRpm = 0;         // added to the idle speed
  float rpmJitter = 0;       // added to the revs shown and heard (a rough engine)
  bool neutral = false;      // no gear engaged: the engine drives nothing
};

class CarController : public engine::Component {
  WRENCHLY_COMPONENT(CarController)
 public:
  static constexpr std::array<float, 5> kDefaultGearRatios{3.6f, 1.9f, 1.4f, 0.9f, 0.6f};
  static constexpr float kDefaultTopGear = 4;
  // A redlined wheel loses this much motor torque per step.
  static constexpr float kRedlineTorqueStep = 50;
  static constexpr float kHandbrakeFactor = 10;
  // The car squats at each up-shift with this impulse (downward) at the engine.
  static constexpr float kUpshiftSquat = 200;
  static constexpr float kSubstepSpeedThreshold = 50;
  static constexpr int kSubsteps = 50;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void FixedUpdate() override;
  void OnGUI() override;

  void Lights();
  void Controls();
  void GearsShifting();
  void WCSubstepsApply();
  void AntirollBar();
  void Skidding();

  // The input as the model reads it: the "Vertical" and "Horizontal" axes and the "space" key,
  // with the keyboard and the on-screen controls folded in.
  float VerticalInput() const;
  float HorizontalInput() const;
  bool HandbrakeInput() const;

  // --- the dashboard's needles, in degrees (the GUI turns clockwise) ---
  float SpeedometerAngle() const;
  float TachometerAngle() const;

  engine::Ref<engine::Rigidbody> RB;
  engine::Ref<ParametersKeeper> ParamsKeeper;
  std::vector<float> GearRatios;
  engine::WheelFrictionCurve TempFriction;
  float SteeringAngle = 0;
  float TorqToWheel = 0;
  float WheelRPM = 0;
  float TopGear = kDefaultTopGear;
  float TravelFL = 0, TravelFR = 0, TravelRL = 0, TravelRR = 0;
  float AntirollforceFront = 0, AntirollforceRear = 0;
  bool isBraking = false;
  bool isHandBraking = false;
  bool WCSubstepsApplyed = false;
  bool RevsMoreThanDecrease = false;
  bool isRedlined = false;
  std::string Speedometer = "driving/speedometer.png";
  std::string Tahometer = "driving/tachometer.png";
  std::string Pointer = "driving/needle.png";
  engine::Ref<PuffEmitter> ExhaustParticle;
  engine::Ref<PuffEmitter> SkidParticles;
  float MaxSteeringAngle = 25;
  float AirResistanceCoefficient = 0.01f;
  float HandbrakeSidewaysFriction = 0.8f;
  float AntirollBarForce = 1000;
  float IdleRpm = 800;
  float MaxRpm = 6000;
  float IncreaseGearRpm = 5000;
  float DecreaseGearRpm = 2000;
  // Gears count from 1: an engine that never ran stands in the first.
  int32_t CurrentGear = 1;
  float CurrentRPM = 0;
  engine::Ref<engine::SceneObject> LeftStoplight, RightStoplight, LeftReverselight, RightReverselight;
  engine::Ref<engine::AudioSource> EngineSound;
  engine::Ref<engine::AudioSource> skidSound;

  // Engine off: brakes on, first gear, no revs, the sub-stepping to be configured again.
  void EngineStopped();

  // Set by the car's faults before every step (BeforeStep); neutral when the car drives clean.
  DriveModifiers modifiers;
  // Raised at the start of every physics step, before the model reads the input.
  engine::Event<CarController&> BeforeStep;
  // Up-shifts and down-shifts since the engine started (the faults listen to shifts).
  int shiftCount = 0;
  bool anyWheelSkidding = false;

 private:
  void MakeDefaultEffects();
  float engineVolume_ = 1;  // the engine sound's own volume, before the load
  void DriveWheels();
  void EngineSoundAndExhaust();
  bool WheelSlipsForward(const aWheel& w, float limit) const;
};

}  // namespace wrenchly
