#include "driving/driving_scene.h"

#include "driving/animated_car_parts.h"
#include "driving/cam_control.h"

namespace wrenchly {

void RegisterDrivingComponents() {
  (void)engine::ComponentType::Of<CamControl>();
  (void)engine::ComponentType::Of<AnimatedCarParts>();
}

}  // namespace wrenchly
