#pragma once
// The driving cameras: from the driver's seat (`Driver`) and from behind the car (`Follow`).
// It sits on the main camera next to the workshop camera and, while a car is driven and one of
// these modes is chosen, puts the camera where that view wants it after the orbit has moved it.
#include "driving/cam_control.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class RaceCamera : public engine::Component {
  WRENCHLY_COMPONENT(RaceCamera)
 public:
  static constexpr float kFollowDistance = 6.5f, kFollowHeight = 2.4f, kLookHeight = 1.0f;
  // How quickly the follow view catches up with the car (per second).
  static constexpr float kFollowStiffness = 4;

  void Update() override;

  // The car being driven; empty in the workshop.
  engine::Ref<engine::SceneObject> car;

 private:
  bool placed_ = false;
  engine::Vector3 followAt_;
};

}  // namespace wrenchly
