#pragma once
// The parts of a car that move by themselves: it notes when the car's wheels touch the ground,
// and for a car without wheel entries spins the running engine's parts and turns the steering
// wheel with the front wheels.
#include <vector>

#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;
class ParametersKeeper;

class AnimatedCarParts : public engine::Component {
  WRENCHLY_COMPONENT(AnimatedCarParts)
 public:
  // Degrees an engine part turns per physics step while the engine runs.
  static constexpr float kEngineSpinPerStep = 100;
  // The steering wheel turns this many times the front wheels' steer angle.
  static constexpr float kSteeringRatio = 5;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void FixedUpdate() override;

  engine::Ref<ParametersKeeper> ParamsKeeper;
  std::vector<engine::Ref<CarPart>> SpinningParts;
  bool HubTravelUpDown = true, HubTurningDueToSteering = true, BrakeDiskRotation = true, AmrLookingAtHub = true,
       AbsorberCompression = true, BeamAxlePosition = true, DriveshaftLookAtHub = true, SpinningEngineParts = true,
       SteeringWheelSpinning = true;
};

}  // namespace wrenchly
