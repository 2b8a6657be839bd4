#include "driving/driving_scene.h"

#include "driving/animated_car_parts.h"
#include "driving/cam_control.h"
#include "driving/sight_line_fade.h"

namespace wrenchly {

void RegisterDrivingComponents() {
  (void)engine::ComponentType::Of<CamControl>();
  (void)engine::ComponentType::Of<AnimatedCarParts>();
  (void)engine::ComponentType::Of<SightLineFade>();
}

}  // namespace wrenchly
