#include "driving/car_controller.h"

#include <algorithm>
#include <cmath>

#include "car/car_part.h"
#include "driving/drive_input.h"
#include "driving/wheel_model.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace wrenchly {
namespace {

// +1 for zero and positive values, -1 for negative ones: a car at rest counts as rolling forward.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// The location's enum value is the wheel's index in modifiers.brakeScale, so the two must keep the
// same order.
int CornerIndex(WheelLocation l) { return static_cast<int>(l); }

// A part counts as shown only if it is active along with its parents and its renderer is enabled,
// so a lamp hidden in either way gives no light.
bool RendererShown(engine::SceneObject* part) {
  if (!part || !part->activeInHierarchy()) return false;
  auto* r = part->GetComponent<engine::MeshRenderer>();
  return r && r->enabled();
}

// Lights asks for this on every step, so the object is touched only when its state really changes.
void Show(engine::SceneObject* light, bool on) {
  if (light && light->activeSelf() != on) light->SetActive(on);
}

}  // namespace

void CarController::Fields(engine::FieldList& f) {
  f("RB", RB);
  f("ParamsKeeper", ParamsKeeper);
  f("GearRatios", GearRatios);
  f("TempFriction", TempFriction);
  f("SteeringAngle", SteeringAngle);
  f("TorqToWheel", TorqToWheel);
  f("WheelRPM", WheelRPM);
  f("TopGear", TopGear);
  f("TravelFL", TravelFL);
  f("TravelFR", TravelFR);
  f("TravelRL", TravelRL);
  f("TravelRR", TravelRR);
  f("AntirollforceFront", AntirollforceFront);
  f("AntirollforceRear", AntirollforceRear);
  f("isBraking", isBraking);
  f("isHandBraking", isHandBraking);
  f("WCSubstepsApplyed", WCSubstepsApplyed);
  f("RevsMoreThanDecrease", RevsMoreThanDecrease);
  f("isRedlined", isRedlined);
  f("Speedometer", Speedometer);
  f("Tahometer", Tahometer);
  f("Pointer", Pointer);
  f("ExhaustParticle", ExhaustParticle);
  f("SkidParticles", SkidParticles);
  f("MaxSteeringAngle", MaxSteeringAngle);
  f("AirResistanceCoefficient", AirResistanceCoefficient);
  f("HandbrakeSidewaysFriction", HandbrakeSidewaysFriction);
  f("AntirollBarForce", AntirollBarForce);
  f("IdleRpm", IdleRpm);
  f("MaxRpm", MaxRpm);
  f("IncreaseGearRpm", IncreaseGearRpm);
  f("DecreaseGearRpm", DecreaseGearRpm);
  f("CurrentGear", CurrentGear);
  f("CurrentRPM", CurrentRPM);
  f("LeftStoplight", LeftStoplight);
  f("RightStoplight", RightStoplight);
  f("LeftReverselight", LeftReverselight);
  f("RightReverselight", RightReverselight);
  f("EngineSound", EngineSound);
  f("skidSound", skidSound);
}

void CarController::Start() {
  ParamsKeeper = GetComponent<ParametersKeeper>();
  // The volume set in the content is kept as the base, because EngineSoundAndExhaust overwrites
  // the source's volume on every step.
  if (engine::AudioSource* s = EngineSound.Get()) engineVolume_ = s->volume;
  RB = GetComponent<engine::Rigidbody>();
  if (ParametersKeeper* car = ParamsKeeper.Get())
    for (aWheel& w : car->Wheels)
      if (engine::WheelCollider* wc = w.WheelCollider.Get()) w.DefaultSidewaysFriction = wc->sidewaysFriction.stiffness;
  if (GearRatios.empty()) GearRatios.assign(kDefaultGearRatios.begin(), kDefaultGearRatios.end());
  MakeDefaultEffects();
}

// A car supplied without its own engine sound, exhaust or skid effects gets the game's
// synthesised ones.
void CarController::MakeDefaultEffects() {
  auto child = [this](const char* name, engine::Vector3 local) -> engine::SceneObject& {
    engine::SceneObject& o = world().CreateObject(name, &gameObject());
    o.transform().SetLocalPosition(local);
    o.SetLayer(2);
    return o;
  };
  ParametersKeeper* car = ParamsKeeper.Get();
  engine::SceneObject* block = car ? car->Engine.EngineBlock.Get() : nullptr;
  CarPart* blockPart = block ? block->GetComponent<CarPart>() : nullptr;
  // An engine block with its own sound needs no default: FixedUpdate takes the block's sound over
  // as long as EngineSound is empty.
  if (!EngineSound.Get() && !(blockPart && blockPart->EngineSound.Get())) {
    auto& s = child("EngineSound", {0, 0.6f, 1.2f}).AddComponent<engine::AudioSource>();
    s.clip = "engine_loop";
    s.loop = true;
    s.volume = 0.7f;
    s.group = CarPart::kEngineSoundGroup;
    EngineSound = &s;
    engineVolume_ = s.volume;
  }
  if (!skidSound.Get()) {
    auto& s = child("SkidSound", {}).AddComponent<engine::AudioSource>();
    s.clip = "skid";
    s.loop = true;
    s.volume = 0.6f;
    skidSound = &s;
  }
  if (!ExhaustParticle.Get()) {
    auto& e = child("Exhaust", {0.4f, 0.25f, -2.3f}).AddComponent<PuffEmitter>();
    e.rate = 6;
    e.lifetime = 1.0f;
    e.startSize = 0.08f;
    e.endSize = 0.35f;
    e.drift = {0, 0.4f, 0};
    ExhaustParticle = &e;
  }
  // Glowing lenses just behind the car's brake lights: red when braking, white when reversing.
  auto lens = [&](engine::SceneObject* part, float inward, engine::Color color, const char* name) -> engine::SceneObject* {
    if (!part) return nullptr;
    engine::Vector3 at = transform().InverseTransformPoint(part->transform().position());
    // The shift goes towards the car's middle on either side: with 0.16 inward, a lamp at x 0.70
    // gets its lens at 0.54 and one at -0.70 at -0.54. The lens also sits 0.03 further back than
    // the lamp.
    engine::SceneObject& o = child(name, {at.x + (at.x > 0 ? -inward : inward), at.y, at.z - 0.03f});
    engine::MeshShape shape;
    shape.size = {0.14f, 0.08f, 0.02f};
    o.AddComponent<engine::MeshFilter>().SetShapes({shape});
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.castShadows = false;
    r.materials[0].name = name;
    r.materials[0].shader = "Unlit";
    r.materials[0].SetMainColor(color);
    // Lenses start dark; Lights switches them on.
    o.SetActive(false);
    return &o;
  };
  // The set is made only when all four lights are missing, so a car that brings even one of its
  // own is left as it is. A car without a brake light part gets no lens on that side.
  if (car && !LeftStoplight.Get() && !RightStoplight.Get() && !LeftReverselight.Get() && !RightReverselight.Get()) {
    const engine::Color red{1, 0.12f, 0.08f, 1}, white{1, 0.97f, 0.9f, 1};
    LeftStoplight = lens(car->Body.BrakeLightLeft.Get(), 0, red, "LeftStoplight");
    RightStoplight = lens(car->Body.BrakeLightRight.Get(), 0, red, "RightStoplight");
    LeftReverselight = lens(car->Body.BrakeLightLeft.Get(), 0.16f, white, "LeftReverselight");
    RightReverselight = lens(car->Body.BrakeLightRight.Get(), 0.16f, white, "RightReverselight");
  }
  if (!SkidParticles.Get()) {
    engine::SceneObject& o = child("SkidSmoke", {});
    auto& e = o.AddComponent<PuffEmitter>();
    e.color = {0.85f, 0.85f, 0.85f, 0.5f};
    e.rate = 16;
    e.endSize = 0.9f;
    e.drift = {0, 0.3f, 0};
    // This emitter is a template that stays hidden: Skidding clones it for each wheel that starts
    // to skid.
    SkidParticles = &e;
    o.SetActive(false);
  }
}

float CarController::VerticalInput() const { return DriveInput::Vertical(world()); }
float CarController::HorizontalInput() const { return DriveInput::Horizontal(world()); }
bool CarController::HandbrakeInput() const { return DriveInput::Handbrake(world()); }

void CarController::FixedUpdate() {
  ParametersKeeper* car = ParamsKeeper.Get();
  if (!car) return;
  // Cleared before the event, so what a handler sets lasts for one step and must be set again on
  // the next.
  modifiers = {};
  BeforeStep.Raise(*this);
  // Runs before the gears and controls, so the lights show the braking and rolling direction found
  // in the previous step.
  Lights();
  // Searched again on each step while there is no sound, so an engine block that joins the car
  // after Start still brings its own.
  if (!EngineSound.Get())
    if (engine::SceneObject* block = car->Engine.EngineBlock.Get())
      if (auto* part = block->GetComponent<CarPart>(); part && part->EngineSound.Get()) {
        EngineSound = part->EngineSound.Get();
        engineVolume_ = EngineSound->volume;
      }
  if (car->Engine.IsEngineWorking) {
    // Must come before Controls, which compares the throttle with the WheelRPM read here to tell
    // braking from driving.
    GearsShifting();
    Controls();
    AntirollBar();
    Skidding();
    // EngineStopped clears the flag, so the substeps are set once after each engine start.
    if (!WCSubstepsApplyed) WCSubstepsApply();
    EngineSoundAndExhaust();
    if (engine::Rigidbody* rb = RB.Get()) {
      // Drag grows with the square of the speed, so twice the speed gives four times the force. It
      // points against the rolling direction, and with WheelRPM at 0 there is none.
      float drag = AirResistanceCoefficient * car->Speed * car->Speed;
      if (WheelRPM > 0) rb->AddRelativeForce({0, 0, -drag});
      if (WheelRPM < 0) rb->AddRelativeForce({0, 0, drag});
    }
  } else {
    EngineStopped();
  }
  DriveWheels();
  if (engine::Rigidbody* rb = RB.Get()) {
    const int count = static_cast<int>(car->Wheels.size());
    for (aWheel& w : car->Wheels)
      if (engine::WheelCollider* wc = w.WheelCollider.Get()) WheelModel::Step(*wc, *rb, count, world().time().fixedDeltaTime);
  }
}

void CarController::EngineStopped() {
  if (engine::AudioSource* s = EngineSound.Get(); s && s->isPlaying()) s->Stop();
  if (PuffEmitter* e = ExhaustParticle.Get(); e && e->isPlaying()) e->Stop();
  // With this set, DriveWheels keeps putting brake torque on the wheels while the engine is off.
  // Lights still keeps the stop lights dark then.
  isBraking = true;
  WCSubstepsApplyed = false;
  CurrentGear = 1;
  CurrentRPM = SteeringAngle = TorqToWheel = WheelRPM = 0;
}

void CarController::EngineSoundAndExhaust() {
  if (engine::AudioSource* s = EngineSound.Get()) {
    if (!s->isPlaying()) s->Play();
    // Pitch runs from 0.5 at no revs to 2.0 at MaxRpm, so half of MaxRpm gives 1.25. The jitter
    // changes only the sound, not CurrentRPM.
    s->pitch = engine::Mathf::Lerp(0.5f, 2.0f, (CurrentRPM + modifiers.rpmJitter) / MaxRpm);
    // Under load the engine is louder than when it idles or coasts.
    const float load = std::fabs(VerticalInput());
    // Without throttle the engine plays at 55% of its base volume, with full throttle at 100%: a
    // base of 0.7 gives 0.385 and 0.7. Reversing counts as load as well.
    s->volume = engineVolume_ * (0.55f + 0.45f * load);
  }
  if (PuffEmitter* e = ExhaustParticle.Get(); e && !e->isPlaying()) e->Play();
}

// Writes the step's decisions to each wheel collider. It uses the car unchecked, so it relies on
// FixedUpdate having returned early when there is none.
void CarController::DriveWheels() {
  ParametersKeeper* car = ParamsKeeper.Get();
  for (aWheel& w : car->Wheels) {
    engine::WheelCollider* wc = w.WheelCollider.Get();
    if (!wc) continue;
    if (!isRedlined && w.motor) {
      // The wheels get a fifth of the asked torque at no revs and all of it at MaxRpm: with 1000
      // asked and half of MaxRpm reached, that is 600.
      float torque = engine::Mathf::Lerp(0.2f * TorqToWheel, TorqToWheel, CurrentRPM / MaxRpm);
      wc->motorTorque = modifiers.neutral ? 0.0f : torque * modifiers.powerScale;
    }
    if (engine::SceneObject* holder = w.WCRotationHolder.Get()) holder->transform().SetRotation(w.WCRotation);
    // At the redline the torque is not set anew. Each step instead takes a fixed amount off the
    // last value, against the rolling direction, until the revs are back in range.
    if (isRedlined && wc->motorTorque != 0) wc->motorTorque -= kRedlineTorqueStep * Sign(WheelRPM);
    const float efficiency = w.BrakingEfficiency * modifiers.brakeScale[static_cast<size_t>(CornerIndex(w.wheelLocation))];
    if (isBraking) wc->brakeTorque = efficiency;
    if (!isHandBraking && !isBraking) wc->brakeTorque = 0;
    // Comes after the foot brake so that the handbrake's torque wins on the wheels it acts on. It
    // uses the plain BrakingEfficiency, without the corner's brakeScale, and swaps the sideways
    // grip for as long as it is pulled.
    if (w.handbrake) {
      if (isHandBraking) {
        wc->brakeTorque = kHandbrakeFactor * w.BrakingEfficiency;
        wc->sidewaysFriction.stiffness = HandbrakeSidewaysFriction;
      } else {
        wc->sidewaysFriction.stiffness = w.DefaultSidewaysFriction;
      }
    }
    if (w.steering) wc->steerAngle = SteeringAngle + modifiers.steeringOffset;
  }
}

void CarController::Controls() {
  ParametersKeeper* car = ParamsKeeper.Get();
  const float vertical = VerticalInput();
  TorqToWheel = vertical * modifiers.throttleScale * car->Engine.MotorPower;
  // Throttle against the rolling direction means braking: WheelRPM 300 with input -1 brakes, and
  // only a car that has nearly stopped goes on into reverse. No input counts as forward, so a car
  // rolling forward coasts.
  isBraking = Sign(vertical) != Sign(WheelRPM);
  // The cast drops the fraction, so any speed below 1 counts as standing. Without this, input -1
  // at rest would hold the brakes and the car could never start backwards.
  if (static_cast<int>(car->Speed) == 0) isBraking = false;
  // No input has the sign +1, which would read as braking while rolling backwards; this lets the
  // car coast that way too.
  if (WheelRPM < 0 && vertical == 0) isBraking = false;
  isHandBraking = HandbrakeInput();
  SteeringAngle = HorizontalInput() * MaxSteeringAngle;
}

bool CarController::WheelSlipsForward(const aWheel& w, float limit) const {
  // The limit scales with the wheel's normal sideways stiffness: a limit of 0.5 with a stiffness
  // of 1.2 allows a slip of 0.6.
  return std::fabs(w.wheelhit.forwardSlip) > limit * w.DefaultSidewaysFriction;
}

void CarController::GearsShifting() {
  ParametersKeeper* car = ParamsKeeper.Get();
  CarPart* gearbox = nullptr;
  if (engine::SceneObject* slot = car->Engine.GearBox.Get()) gearbox = slot->GetComponent<CarPart>();
  // Ratios are taken from the mounted gearbox on every step, so exchanging it takes effect at
  // once. A box with fewer than two ratios is treated like a missing one.
  if (gearbox && gearbox->GearRatios.size() > 1) {
    GearRatios = gearbox->GearRatios;
    TopGear = gearbox->TopGear;
  } else {
    engine::Log::Warning("Gearbox not found. Gear ratios are set to default values.");
    GearRatios.assign(kDefaultGearRatios.begin(), kDefaultGearRatios.end());
    TopGear = kDefaultTopGear;
  }
  WheelRPM = 0;
  for (const aWheel& w : car->Wheels) {
    const engine::WheelCollider* wc = w.WheelCollider.Get();
    if (!w.motor || !wc) continue;
    if (WheelRPM == 0) WheelRPM = wc->rpm;
    // The lowest speed among the driven wheels counts, so one spinning wheel does not push the
    // revs up: 300 and 280 give 280.
    WheelRPM = std::min(WheelRPM, wc->rpm);
  }
  // A newly mounted gearbox may have fewer gears than the current one, and the gear is used as an
  // index just below.
  CurrentGear = std::clamp(CurrentGear, 1, static_cast<int32_t>(GearRatios.size()));
  const float factor = GearRatios[static_cast<size_t>(CurrentGear - 1)] * TopGear;
  // This is the wheel speed at which the revs reach MaxRpm: with idle 1000, maximum 6000 and
  // factor 10 it is 500, and 1000 + 500 x 10 is 6000. The modifiers' idleRpm is left out of the
  // limit.
  isRedlined = std::fabs(WheelRPM) > (MaxRpm - IdleRpm) / factor;
  CurrentRPM = IdleRpm + modifiers.idleRpm + std::fabs(WheelRPM) * factor;
  if (Sign(WheelRPM) > 0) {
    // A downshift clears this flag, so the next one waits until the revs have been above
    // DecreaseGearRpm again. This keeps the box from dropping through several gears on consecutive
    // steps at low revs.
    if (CurrentRPM > DecreaseGearRpm) RevsMoreThanDecrease = true;
    bool slipping = false;
    for (const aWheel& w : car->Wheels)
      if (w.motor && WheelSlipsForward(w, 0.5f)) slipping = true;
    // Spinning driven wheels raise the revs without the car gaining speed, so no higher gear is
    // taken while they slip.
    if (CurrentRPM > IncreaseGearRpm && CurrentGear < static_cast<int32_t>(GearRatios.size()) && !slipping) {
      ++CurrentGear;
      ++shiftCount;
      if (engine::Rigidbody* rb = RB.Get()) {
        engine::SceneObject* dummy = car->Engine.EngineDummy.Get();
        engine::Vector3 at = dummy ? dummy->transform().position() : transform().position();
        // Each upshift gives the body one push downwards, at the engine's place if the car has one
        // marked, otherwise at the car's own position.
        rb->AddForceAtPosition({0, -kUpshiftSquat, 0}, at, engine::ForceMode::Impulse);
      }
    } else if (CurrentRPM < DecreaseGearRpm && RevsMoreThanDecrease && CurrentGear >= 2) {
      --CurrentGear;
      ++shiftCount;
      RevsMoreThanDecrease = false;
    }
  } else {
    // Rolling backwards uses first gear only. A standing car has the sign +1 and goes through the
    // forward branch.
    CurrentGear = 1;
  }
}

void CarController::WCSubstepsApply() {
  if (ParametersKeeper* car = ParamsKeeper.Get())
    for (aWheel& w : car->Wheels)
      if (engine::WheelCollider* wc = w.WheelCollider.Get())
        wc->ConfigureVehicleSubsteps(kSubstepSpeedThreshold, kSubsteps, kSubsteps);
  WCSubstepsApplyed = true;
}

void CarController::AntirollBar() {
  ParametersKeeper* car = ParamsKeeper.Get();
  // Both forces come from the travel stored in the previous step, since the loop below refreshes
  // it. With travel 0.6 left, 0.4 right and a bar force of 5000, the left wheel is pushed down by
  // 1000 and the right one up by 1000, which works against the roll.
  AntirollforceFront = (TravelFL - TravelFR) * AntirollBarForce;
  AntirollforceRear = (TravelRL - TravelRR) * AntirollBarForce;
  for (aWheel& w : car->Wheels) {
    switch (w.wheelLocation) {
      case WheelLocation::FL: TravelFL = w.Travel; break;
      case WheelLocation::FR: TravelFR = w.Travel; break;
      case WheelLocation::RL: TravelRL = w.Travel; break;
      case WheelLocation::RR: TravelRR = w.Travel; break;
    }
    engine::WheelCollider* wc = w.WheelCollider.Get();
    engine::Rigidbody* rb = RB.Get();
    // A wheel in the air gets no force, but its travel has already been stored above for the next
    // step.
    if (!wc || !rb || !w.Grounded) continue;
    float force = 0;
    switch (w.wheelLocation) {
      case WheelLocation::FL: force = -AntirollforceFront; break;
      case WheelLocation::FR: force = AntirollforceFront; break;
      case WheelLocation::RL: force = -AntirollforceRear; break;
      case WheelLocation::RR: force = AntirollforceRear; break;
    }
    rb->AddForceAtPosition(wc->transform().up() * force, wc->transform().position());
  }
}

void CarController::Skidding() {
  ParametersKeeper* car = ParamsKeeper.Get();
  anyWheelSkidding = false;
  for (aWheel& w : car->Wheels) {
    // The same limit as for holding back an upshift, here applied to sideways slip as well.
    const float limit = 0.5f * w.DefaultSidewaysFriction;
    const bool skids = w.Grounded && (std::fabs(w.wheelhit.sidewaysSlip) > limit || std::fabs(w.wheelhit.forwardSlip) > limit);
    engine::SceneObject* effect = w.SkidParticle.Get();
    if (skids) {
      anyWheelSkidding = true;
      if (PuffEmitter* tmpl = SkidParticles.Get(); tmpl && !effect) {
        effect = &world().Clone(tmpl->gameObject());
        // The template is hidden and so is its clone, which has to be switched on before it can be
        // seen.
        effect->SetActive(true);
        w.SkidParticle = effect;
      }
      if (effect) {
        effect->transform().SetPosition(w.wheelhit.point);
        if (auto* e = effect->GetComponent<PuffEmitter>()) e->Play();
      }
    } else if (effect) {
      // The puffs already in the air get two seconds to fade. The wheel forgets the effect at
      // once, so a new skid within that time makes a fresh clone instead of using one about to be
      // destroyed.
      if (auto* e = effect->GetComponent<PuffEmitter>()) e->StopAndDestroyAfter(2.0f);
      w.SkidParticle = nullptr;
    }
  }
  // One sound serves all wheels: it starts with the first that skids and stops when none does.
  // Checking isPlaying avoids calling Play again on each step.
  if (engine::AudioSource* s = skidSound.Get()) {
    if (anyWheelSkidding && !s->isPlaying()) s->Play();
    if (!anyWheelSkidding && s->isPlaying()) s->Stop();
  }
}

void CarController::Lights() {
  engine::SceneObject *stopL = LeftStoplight.Get(), *stopR = RightStoplight.Get();
  engine::SceneObject *revL = LeftReverselight.Get(), *revR = RightReverselight.Get();
  if (!stopL || !stopR || !revL || !revR) return;
  ParametersKeeper* car = ParamsKeeper.Get();
  if (!car) return;
  const bool left = RendererShown(car->Body.BrakeLightLeft.Get());
  const bool right = RendererShown(car->Body.BrakeLightRight.Get());
  // Each lamp is set once, to where it ends: lit only on a working engine, and only where the
  // brake light's glass is on the car (a lamp behind missing glass stays as it was). A lamp
  // switched on and off again in the same step would show and hide it for nothing every step.
  const bool working = car->Engine.IsEngineWorking;
  auto set = [working](engine::SceneObject* light, bool wanted, bool glass) {
    if (!working || !wanted) Show(light, false);
    else if (glass) Show(light, true);
  };
  set(stopL, isBraking, left);
  set(stopR, isBraking, right);
  set(revL, WheelRPM < 0, left);
  set(revR, WheelRPM < 0, right);
}

}  // namespace wrenchly
