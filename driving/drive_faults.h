#pragma once
// What a car's broken parts feel and sound like on the road. The fault table (content) maps
// each complaint text to its effects; armed on a car, every broken part with a complaint in the
// table brings its effects at its corner, and each physics step they change the driving model
// (power, steering, brakes, gears, the engine's start and revs), the suspension, and play their
// synthesised sounds and smoke. A car with no broken part drives clean.
#include <map>
#include <string>
#include <vector>

#include "driving/car_controller.h"
#include "driving/puff_emitter.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;

// The fault table: complaint text to effect names.
struct FaultTable {
  std::map<std::string, std::vector<std::string>> effectsBySymptom;
  // Reads content/driving/faults.json; a missing or broken file gives an empty table (logged).
  static FaultTable Load();
  static const FaultTable& Shared();
};

struct ArmedEffect {
  std::string name;     // the effect, as the table names it
  std::string symptom;  // the complaint it comes from
  std::string part;     // the broken part's object name
  int corner = -1;      // 0..3 = FL, FR, RL, RR; -1 for a part without a corner
  bool felt = false;    // being felt or heard in this step
  float timer = 0;      // the effect's own clock
};

class DriveFaults : public engine::Component {
  WRENCHLY_COMPONENT(DriveFaults)
 public:
  // Seconds the starter turns before a sound engine starts, and before a reluctant one does.
  static constexpr float kCrankSeconds = 0.6f, kHardCrankSeconds = 3.0f;
  static constexpr float kOverheatSeconds = 8.0f;
  // How long a corner without its damper goes on rocking after a bump.
  static constexpr float kRockingSeconds = 4.0f;

  // Collects the effects of `car`'s broken parts and listens to its controller. The engine
  // starts through StartEngine.
  void Arm(CarController& controller);
  // Undoes everything the effects changed on the car and removes their smoke, drops and sounds.
  void Disarm();
  // Turns the starter: the engine runs after the crank time (never with the no-start fault).
  void StartEngine();
  bool cranking() const { return cranking_; }

  const std::vector<ArmedEffect>& Effects() const { return effects_; }
  bool Has(const std::string& effect) const;

  void Update() override;
  void OnDestroy() override { Disarm(); }

 private:
  void Step(CarController& c);
  void StepEffect(ArmedEffect& e, CarController& c, ParametersKeeper& car, float dt);
  void StepStarter(CarController& c, ParametersKeeper& car, float dt);
  void Loop(const std::string& clip, bool on, float pitch = 1, float volume = 1);
  void OneShot(const std::string& clip);
  PuffEmitter& Emitter(const std::string& name);
  engine::WheelCollider* Wheel(int corner) const;
  // The spring's compression at `corner`, in metres.
  float Compression(int corner) const;

  engine::Ref<CarController> controller_;
  engine::EventToken token_;
  std::vector<ArmedEffect> effects_;
  std::map<std::string, engine::Ref<engine::AudioSource>> sounds_;
  std::map<std::string, engine::Ref<PuffEmitter>> emitters_;
  std::map<int, float> savedDamper_, savedRadius_;
  std::array<float, 4> lastTravel_{};  // the springs' compressions of the last step
  bool cranking_ = false;
  float crankLeft_ = 0;
  float sinceStart_ = 0;
  float idleTimer_ = 0;
  float laggedThrottle_ = 0;
  int lastShifts_ = 0;
  float neutralFor_ = 0;
  float popTimer_ = 0;
};

}  // namespace wrenchly
