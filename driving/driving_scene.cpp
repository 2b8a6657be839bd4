/*
 * Touches the component type of each driving and camera component once, so that content files can
 * name them.
 */
#include "driving/driving_scene.h"

#include "driving/animated_car_parts.h"
#include "driving/cam_control.h"
#include "driving/car_controller.h"
#include "driving/drive_faults.h"
#include "driving/drive_input.h"
#include "driving/puff_emitter.h"
#include "driving/race_camera.h"
#include "driving/sight_line_fade.h"

namespace wrenchly {

// Only the calls matter, so their results are dropped. A component that content names before other
// code has used its type needs a line here.
void RegisterDrivingComponents() {
  (void)engine::ComponentType::Of<CamControl>();
  (void)engine::ComponentType::Of<AnimatedCarParts>();
  (void)engine::ComponentType::Of<CarController>();
  (void)engine::ComponentType::Of<DriveFaults>();
  (void)engine::ComponentType::Of<TouchDriveControls>();
  (void)engine::ComponentType::Of<PuffEmitter>();
  (void)engine::ComponentType::Of<RaceCamera>();
  (void)engine::ComponentType::Of<SightLineFade>();
}

}  // namespace wrenchly
