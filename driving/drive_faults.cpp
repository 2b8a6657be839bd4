/*
 * Makes the complaints of a car's broken parts felt on the road. Arm looks each broken part's
 * complaint up in a table of effects, alters the wheels of the corners concerned and subscribes to
 * the controller's BeforeStep. From then on each physics step runs the starter and then the armed
 * effects, which scale or offset the controller's modifiers, push the body and switch sounds and
 * smoke. Disarm takes all this back and must run while the controller is still known, since the
 * wheels are reached through it.
 */
#include "driving/drive_faults.h"

#include <algorithm>
#include <cmath>

#include "car/car_part.h"
#include "core/content_file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace wrenchly {
namespace {

constexpr const char* kTableFile = "driving/faults.json";

// -1 for the left side of the car, +1 for the right.
float SideOf(int corner) { return corner == 1 || corner == 3 ? 1.0f : -1.0f; }

// Returns -1 for a part that belongs to no wheel. Otherwise the part's location serves as the
// corner number, so its values must keep the order FL, FR, RL, RR that brakeScale and lastTravel_
// are indexed by.
int CornerOf(const CarPart& p) {
  if (p.parttype != CarPart::PartType::SuspensionPart) return -1;
  return static_cast<int>(p.location);
}

}  // namespace

// A missing or malformed file gives an empty table, and a bad row is dropped without losing the
// others, so driving goes on in either case.
FaultTable FaultTable::Load() {
  FaultTable table;
  auto json = LoadContentJson(kTableFile);
  if (!json || !json->contains("faults") || !(*json)["faults"].is_array()) {
    engine::Log::Errorf("The fault table ({}) is missing or has no list of faults; broken parts drive like sound ones", kTableFile);
    return table;
  }
  for (const auto& row : (*json)["faults"]) {
    if (!row.is_object() || !row.contains("symptom") || !row["symptom"].is_string() || !row.contains("effects") ||
        !row["effects"].is_array()) {
      engine::Log::Warningf("A row of the fault table ({}) has no symptom text or no list of effects; it is left out", kTableFile);
      continue;
    }
    // Rows that repeat a symptom add their effects to the same list. A row with an empty list
    // still creates its entry, so Arm finds the symptom and gives no warning about it.
    auto& effects = table.effectsBySymptom[row["symptom"].get<std::string>()];
    for (const auto& e : row["effects"])
      if (e.is_string()) effects.push_back(e.get<std::string>());
  }
  return table;
}

// The table is read on the first call and kept for the life of the program, so later edits to the
// file are not picked up until a restart.
const FaultTable& FaultTable::Shared() {
  static const FaultTable table = Load();
  return table;
}

bool DriveFaults::Has(const std::string& effect) const {
  return std::any_of(effects_.begin(), effects_.end(), [&](const ArmedEffect& e) { return e.name == effect; });
}

// Searches by location because the order of the car's wheel list is not relied on. Gives null
// without a controller, a car or a matching wheel, and for corner -1, so callers must check the
// result.
engine::WheelCollider* DriveFaults::Wheel(int corner) const {
  CarController* c = controller_.Get();
  ParametersKeeper* car = c ? c->ParamsKeeper.Get() : nullptr;
  if (!car || corner < 0) return nullptr;
  for (aWheel& w : car->Wheels)
    if (static_cast<int>(w.wheelLocation) == corner) return w.WheelCollider.Get();
  return nullptr;
}

// Spring travel in metres: a compression of 0.5 on a suspension distance of 0.2 gives 0.2. A
// missing wheel reads 0 and so shows no movement between steps.
float DriveFaults::Compression(int corner) const {
  const engine::WheelCollider* wc = Wheel(corner);
  return wc ? wc->compression * 2 * wc->suspensionDistance : 0.0f;
}

// Disarms first, so that arming again neither subscribes twice nor saves an already altered damper
// or radius as the original. controller_ has to be set before the wheels are changed, because
// Wheel() works through it.
void DriveFaults::Arm(CarController& controller) {
  Disarm();
  controller_ = &controller;
  ParametersKeeper* car = controller.GetComponent<ParametersKeeper>();
  if (!car) return;
  const FaultTable& table = FaultTable::Shared();
  for (CarPart* p : car->gameObject().GetComponentsInChildren<CarPart>(false)) {
    if (!p->IsBroken() || p->IsFake()) continue;
    auto row = table.effectsBySymptom.find(p->BreakingDescription());
    if (row == table.effectsBySymptom.end()) {
      if (!p->BreakingDescription().empty())
        engine::Log::Warningf("The complaint '{}' of {} has no row in the fault table; it is not felt on the road",
                              p->BreakingDescription(), p->gameObject().name());
      continue;
    }
    for (const std::string& name : row->second)
      effects_.push_back({name, p->BreakingDescription(), p->gameObject().name(), CornerOf(*p)});
  }
  // Two parts may bring the same effect to one corner. The saved-value check applies the change
  // once: a damper of 4000 drops to 200, and a second pass would cut it to 10 and save 200 as the
  // value to restore.
  for (ArmedEffect& e : effects_) {
    engine::WheelCollider* wc = Wheel(e.corner);
    if (e.name == "long_rocking" && wc && !savedDamper_.count(e.corner)) {
      savedDamper_[e.corner] = wc->suspensionSpring.damper;
      wc->suspensionSpring.damper *= 0.05f;
    }
    if (e.name == "flat_tyre" && wc && !savedRadius_.count(e.corner)) {
      savedRadius_[e.corner] = wc->radius;
      wc->radius -= 0.05f;
    }
  }
  // The handler holds a pointer to this object, so it must be removed with the token before the
  // object goes away.
  token_ = controller.BeforeStep.Add([this](CarController& c) { Step(c); });
  sinceStart_ = idleTimer_ = laggedThrottle_ = neutralFor_ = popTimer_ = 0;
  // Starting from the present count keeps shifts made before arming from sounding as new ones.
  lastShifts_ = controller.shiftCount;
}

// Restores wheels and modifiers before controller_ is cleared. The sound and smoke objects are
// stopped but stay in their maps for the next arming.
void DriveFaults::Disarm() {
  if (CarController* c = controller_.Get()) {
    c->BeforeStep.Remove(token_);
    for (auto [corner, damper] : savedDamper_)
      if (engine::WheelCollider* wc = Wheel(corner)) wc->suspensionSpring.damper = damper;
    for (auto [corner, radius] : savedRadius_)
      if (engine::WheelCollider* wc = Wheel(corner)) wc->radius = radius;
    c->modifiers = {};
  }
  savedDamper_.clear();
  savedRadius_.clear();
  for (auto& [name, ref] : sounds_)
    if (engine::AudioSource* s = ref.Get()) s->Stop();
  for (auto& [name, ref] : emitters_)
    if (PuffEmitter* e = ref.Get()) {
      e->Stop();
      e->Clear();
    }
  effects_.clear();
  controller_ = nullptr;
  token_ = {};
  cranking_ = false;
}

// Only begins the countdown; StepStarter sets the engine running once it has elapsed.
void DriveFaults::StartEngine() {
  CarController* c = controller_.Get();
  if (!c) return;
  cranking_ = true;
  crankLeft_ = Has("hard_start") ? kHardCrankSeconds : kCrankSeconds;
}

// Meant to be called on each step with the wanted state: playback changes only when that state
// differs, while pitch and volume follow at once. Sources are keyed by clip name, so effects
// naming the same clip share one. A clip that was never switched on creates no object.
void DriveFaults::Loop(const std::string& clip, bool on, float pitch, float volume) {
  auto& ref = sounds_[clip];
  if (!ref.Get()) {
    if (!on) return;
    engine::SceneObject& o = world().CreateObject("Sound_" + clip, &gameObject());
    auto& s = o.AddComponent<engine::AudioSource>();
    s.clip = clip;
    s.loop = true;
    ref = &s;
  }
  engine::AudioSource* s = ref.Get();
  s->pitch = pitch;
  s->volume = volume;
  if (on && !s->isPlaying()) s->Play();
  if (!on && s->isPlaying()) s->Stop();
}

// Stopping the clip first makes Play start it from the beginning even if it was still sounding.
void DriveFaults::OneShot(const std::string& clip) {
  Loop(clip, false);
  engine::AudioSource* s = sounds_[clip].Get();
  if (!s) {
    engine::SceneObject& o = world().CreateObject("Sound_" + clip, &gameObject());
    s = &o.AddComponent<engine::AudioSource>();
    s->clip = clip;
    sounds_[clip] = s;
  }
  s->loop = false;
  s->Play();
}

// Creates the emitter on first use, or again if its object is gone. Callers set its look and place
// on each step.
PuffEmitter& DriveFaults::Emitter(const std::string& name) {
  auto& ref = emitters_[name];
  if (!ref.Get()) {
    engine::SceneObject& o = world().CreateObject("Effect_" + name, &gameObject());
    ref = &o.AddComponent<PuffEmitter>();
  }
  return *ref.Get();
}

void DriveFaults::Update() {
  // Smoke and drops follow the car between physics steps.
  CarController* c = controller_.Get();
  if (!c) return;
  // Touches only emitters in drops mode, keeping their colour nearly black; positions are set in
  // StepEffect.
  for (auto& [name, ref] : emitters_)
    if (PuffEmitter* e = ref.Get(); e && e->drops) e->color = {0.05f, 0.04f, 0.03f, 1};
}

void DriveFaults::StepStarter(CarController& c, ParametersKeeper& car, float dt) {
  if (!cranking_) return;
  Loop("crank", true, 1.0f, 0.8f);
  // Leaving before the countdown keeps cranking_ raised, so the starter goes on turning until
  // Disarm.
  if (Has("no_start")) return;  // the starter turns, the engine never catches
  if ((crankLeft_ -= dt) > 0) return;
  cranking_ = false;
  Loop("crank", false);
  car.Engine.IsEngineWorking = true;
  // Whistle, start knock and idle stall measure their time from this moment.
  sinceStart_ = 0;
  (void)c;
}

// Runs before the model reads the input, so the modifiers act in the same step. The starter goes
// first so that an engine that catches is already running for the effects. Shift count and spring
// travel are stored last, because the effects compare them with the previous step.
void DriveFaults::Step(CarController& c) {
  ParametersKeeper* car = c.ParamsKeeper.Get();
  if (!car) return;
  const float dt = world().time().fixedDeltaTime;
  StepStarter(c, *car, dt);
  if (car->Engine.IsEngineWorking) sinceStart_ += dt;
  for (ArmedEffect& e : effects_) {
    e.felt = false;
    StepEffect(e, c, *car, dt);
  }
  lastShifts_ = c.shiftCount;
  // Holds neutral over several steps after an effect has asked for it: 1.2 s is about 60 steps of
  // 0.02 s.
  if (neutralFor_ > 0) {
    neutralFor_ -= dt;
    c.modifiers.neutral = true;
  }
  for (int k = 0; k < 4; ++k) lastTravel_[static_cast<size_t>(k)] = Compression(k);
}

// Applies one effect for one step. Modifiers are multiplied or added to, so several faults combine
// whatever their order; a name that matches no branch does nothing and stays unfelt.
void DriveFaults::StepEffect(ArmedEffect& e, CarController& c, ParametersKeeper& car, float dt) {
  const bool running = car.Engine.IsEngineWorking;
  const float speed = car.Speed;
  const float pedal = c.VerticalInput();
  const bool braking = running && c.isBraking && speed > 3;
  engine::Random& random = world().random();
  const std::string& n = e.name;
  auto& mods = c.modifiers;
  const int corner = e.corner;
  const size_t ci = corner >= 0 ? static_cast<size_t>(corner) : 0;
  // How fast the wheels' springs work (m/s): the bumps as the body feels them.
  const float travelRate = corner >= 0 ? std::fabs(Compression(corner) - lastTravel_[ci]) / dt : 0.0f;
  // The fastest of the four springs, for parts that have no corner. A spring moving 0.01 m in a
  // 0.02 s step gives 0.5 m/s, above the 0.25 that counts as a bump.
  float bodyBounce = 0;
  for (int k = 0; k < 4; ++k) bodyBounce = std::max(bodyBounce, std::fabs(Compression(k) - lastTravel_[static_cast<size_t>(k)]) / dt);

  if (n == "knock") {
    e.felt = running;
    Loop("knock_loop", e.felt, 0.5f + c.CurrentRPM / 2000.0f, 0.8f);
  } else if (n == "overheat") {
    // Stopping the engine pauses this timer without resetting it, so short stops do not postpone
    // the overheating.
    e.timer = running ? e.timer + dt : e.timer;
    e.felt = running && e.timer > kOverheatSeconds;
    PuffEmitter& steam = Emitter("steam");
    steam.color = {0.95f, 0.95f, 0.95f, 0.5f};
    steam.transform().SetPosition(car.Engine.EngineDummy.Get() ? car.Engine.EngineDummy->transform().position() + engine::Vector3{0, 0.5f, 0}
                                                              : c.transform().position() + engine::Vector3{0, 1.2f, 0});
    if (e.felt && !steam.isPlaying()) steam.Play();
    if (!e.felt && steam.isPlaying()) steam.Stop();
    if (e.felt) mods.powerScale *= 0.7f;
  } else if (n == "blue_smoke" || n == "fuel_guzzle") {
    const bool blue = n == "blue_smoke";
    e.felt = running && (blue || pedal > 0.3f);
    PuffEmitter& smoke = Emitter(blue ? "blue_smoke" : "black_smoke");
    smoke.color = blue ? engine::Color{0.45f, 0.55f, 0.85f, 0.55f} : engine::Color{0.1f, 0.1f, 0.1f, 0.55f};
    smoke.rate = 14;
    smoke.drift = c.transform().forward() * -1.0f + engine::Vector3{0, 0.5f, 0};
    smoke.transform().SetPosition(c.transform().TransformPoint({0.35f, 0.25f, -2.3f}));
    if (e.felt && !smoke.isPlaying()) smoke.Play();
    if (!e.felt && smoke.isPlaying()) smoke.Stop();
  } else if (n == "oil_drops") {
    e.felt = running;
    PuffEmitter& drops = Emitter("oil");
    drops.drops = true;
    drops.rate = 1.5f;
    drops.maxPuffs = 40;
    drops.startSize = drops.endSize = 0.12f;
    drops.transform().SetPosition(car.Engine.EngineDummy.Get() ? car.Engine.EngineDummy->transform().position() - engine::Vector3{0, 0.2f, 0}
                                                              : c.transform().position());
    if (e.felt && !drops.isPlaying()) drops.Play();
    if (!e.felt && drops.isPlaying()) drops.Stop();
  } else if (n == "misfire" || n == "idle_misfire" || n == "slight_misfire") {
    const bool idle = speed < 5 && pedal == 0;
    e.felt = running && (n != "idle_misfire" || idle);
    if (e.felt) {
      // The depth bounds a new random rev offset on each step. An idle misfire shakes the revs
      // alone; the other two also cost power.
      const float depth = n == "misfire" ? 450.0f : n == "idle_misfire" ? 300.0f : 150.0f;
      mods.rpmJitter += random.Range(-depth, depth);
      if (n != "idle_misfire") mods.powerScale *= n == "misfire" ? 0.65f : 0.9f;
    }
  } else if (n == "stall_idle") {
    if (running && speed < 3 && pedal == 0 && sinceStart_ > 1.5f) {
      // The idling must be unbroken: any pedal or a speed of 3 or more starts the 1.5 s again. As
      // the count begins 1.5 s after the start, the earliest stall comes about 3 s after the
      // engine catches.
      if ((idleTimer_ += dt) > 1.5f) {
        car.Engine.IsEngineWorking = false;
        idleTimer_ = 0;
        OneShot("clunk");
      }
    } else {
      idleTimer_ = 0;
    }
    e.felt = !running && !cranking_;
    // A stalled engine is started again by the pedal.
    if (e.felt && pedal != 0) StartEngine();
  } else if (n == "high_idle") {
    e.felt = running;
    mods.idleRpm += 700;
  } else if (n == "throttle_lag") {
    // Each step closes a part of the gap to the pedal, a sixtieth at 0.02 s; the cap at 1 prevents
    // overshooting on a long step.
    laggedThrottle_ += (pedal - laggedThrottle_) * std::min(1.0f, dt / 1.2f);
    e.felt = running && std::fabs(pedal - laggedThrottle_) > 0.2f;
    // The scale turns the pedal into its lagged value: pedal 1 with 0.25 reached gives 0.25. A
    // lagged value of the opposite sign clamps to 0, and a zero pedal is skipped to avoid dividing
    // by it.
    if (pedal != 0) mods.throttleScale *= engine::Mathf::Clamp01(laggedThrottle_ / pedal);
  } else if (n == "whistle") {
    e.felt = running && sinceStart_ < 15;
    Loop("whistle", e.felt, 0.9f + c.CurrentRPM / 12000.0f, 0.6f);
  } else if (n == "power_loss") {
    e.felt = running && pedal > 0;
    mods.powerScale *= 0.45f;
  } else if (n == "no_start" || n == "hard_start") {
    // Only reports the symptom; the longer or endless cranking is done by StartEngine and
    // StepStarter.
    e.felt = cranking_;
  } else if (n == "start_knock") {
    e.felt = running && sinceStart_ < 4;
    Loop("knock_loop", e.felt, 0.8f, 0.9f);
  } else if (n == "gear_pops_out") {
    // Adds up driving time in second gear or higher and keeps it through slower stretches, so the
    // gear jumps out after 4 s in total.
    if (running && c.CurrentGear >= 2 && speed > 10) popTimer_ += dt;
    if (popTimer_ > 4) {
      popTimer_ = 0;
      neutralFor_ = 1.2f;
      OneShot("clunk");
    }
    e.felt = neutralFor_ > 0;
  } else if (n == "shift_grind" || n == "shift_noise") {
    if (c.shiftCount != lastShifts_) {
      e.timer = 0.4f;
      OneShot(n == "shift_grind" ? "grind" : "rattle_loop");
      // Taking the larger value keeps a longer neutral, such as that of a popped-out gear, from
      // being cut short.
      if (n == "shift_grind") neutralFor_ = std::max(neutralFor_, 0.3f);
    }
    e.felt = e.timer > 0;
    e.timer = std::max(0.0f, e.timer - dt);
  } else if (n == "no_gear") {
    // The gear goes in only after a while of grinding, each time the car moves off.
    if (running && speed < 2 && pedal != 0) e.timer += dt;
    if (speed >= 2) e.timer = 0;
    e.felt = running && speed < 2 && pedal != 0 && e.timer < 2.5f;
    if (e.felt) {
      mods.neutral = true;
      // Waits for the last grind to end, since a new OneShot on each step would keep cutting it
      // off at its start.
      if (!sounds_["grind"].Get() || !sounds_["grind"]->isPlaying()) OneShot("grind");
    }
  } else if (n == "weave") {
    e.timer += dt;
    e.felt = running && speed > 10;
    // A swing with a 2 s period that reaches its full 3.5 degrees at speed 40; at 20 it is half
    // that.
    if (e.felt) mods.steeringOffset += 3.5f * std::sin(2 * engine::Mathf::PI * 0.5f * e.timer) * std::min(1.0f, speed / 40);
  } else if (n == "accel_vibration") {
    e.felt = running && pedal > 0.5f && speed > 5;
    if (e.felt)
      if (engine::Rigidbody* rb = c.RB.Get())
        rb->AddTorque({random.Range(-1.0f, 1.0f) * 900, 0, random.Range(-1.0f, 1.0f) * 900});
  } else if (n == "underbody_rattle") {
    e.felt = running && (speed > 10 || bodyBounce > 0.2f);
    Loop("rattle_loop", e.felt, 0.8f + speed / 100, std::min(1.0f, 0.3f + bodyBounce));
  } else if (n == "brake_squeal") {
    e.felt = braking;
    Loop("squeal", e.felt, 1.0f, 0.7f);
  } else if (n == "brake_pull") {
    e.felt = braking;
    // One corner keeps 15% of its braking, so the uneven forces turn the car towards the better
    // braked side.
    if (corner >= 0) mods.brakeScale[ci] *= 0.15f;
  } else if (n == "weak_brakes") {
    e.felt = braking;
    for (float& b : mods.brakeScale) b *= 0.2f;
  } else if (n == "bump_rattle" || n == "bump_knock") {
    // A bump may last a single step, so the 0.4 s timer holds the sound long enough to be heard.
    e.timer = std::max(0.0f, e.timer - dt);
    if (running && (corner >= 0 ? travelRate : bodyBounce) > 0.25f) e.timer = 0.4f;
    e.felt = e.timer > 0;
    Loop(n == "bump_rattle" ? "rattle_loop" : "knock_loop", e.felt, 1.0f, 0.9f);
  } else if (n == "long_rocking") {
    // Without its damper the corner's spring goes on swinging the body after each bump.
    if (running && travelRate > 0.3f && e.timer < 2.0f) e.timer = kRockingSeconds;
    e.felt = e.timer > 0;
    if (e.felt)
      if (engine::WheelCollider* wc = Wheel(corner); wc && c.RB.Get()) {
        const float since = kRockingSeconds - e.timer;
        // Swings 1.6 times a second and fades to about 55% after the first second. For a mass of
        // 1200 the corner carries 2943 N, so the push stays below about 1324 N.
        const float swing = std::exp(-0.6f * since) * std::sin(2 * engine::Mathf::PI * 1.6f * since);
        const float weight = c.RB->mass * 9.81f / 4;
        c.RB->AddForceAtPosition(wc->transform().up() * (0.45f * weight * swing), wc->transform().position());
      }
    e.timer = std::max(0.0f, e.timer - dt);
  } else if (n == "flat_tyre") {
    e.felt = running && speed > 3;
    mods.steeringOffset += 1.5f * SideOf(corner);
    Loop("flap", e.felt, 0.4f + speed / 40, 0.8f);
  } else if (n == "wheel_hum") {
    e.felt = running && speed > 15;
    Loop("hum", e.felt, 0.5f + speed / 80, 0.6f);
  } else if (n == "wheel_wobble") {
    e.timer += dt;
    e.felt = running && speed > 10;
    if (e.felt)
      if (engine::WheelCollider* wc = Wheel(corner); wc && c.RB.Get()) {
        // Wobbles once per wheel turn: 300 rpm gives 5 swings a second. The floor of 1 also covers
        // a wheel that stands or turns backwards.
        float wave = std::sin(2 * engine::Mathf::PI * std::max(1.0f, wc->rpm / 60) * e.timer);
        c.RB->AddForceAtPosition(wc->transform().right() * (wave * 600), wc->transform().position());
      }
  } else if (n == "no_drive") {
    e.felt = running && pedal != 0;
    // Zero survives the multiplications of other effects, so no drive wins over them in either
    // order.
    mods.powerScale = 0;
  } else if (n == "pulls_aside") {
    e.felt = running && speed > 5;
    // SideOf would count -1 as left, so a part without a corner is given corner 1 and takes the
    // right side's sign.
    mods.steeringOffset += 3.0f * SideOf(corner < 0 ? 1 : corner);
  } else if (n == "brake_smell") {
    e.felt = braking;
    PuffEmitter& smoke = Emitter("brake_smoke");
    smoke.color = {0.85f, 0.85f, 0.8f, 0.4f};
    if (engine::WheelCollider* wc = Wheel(corner)) smoke.transform().SetPosition(wc->transform().position());
    else smoke.transform().SetPosition(c.transform().position());
    if (e.felt && !smoke.isPlaying()) smoke.Play();
    if (!e.felt && smoke.isPlaying()) smoke.Stop();
  }
}

}  // namespace wrenchly
