#pragma once
// A small badge in the corner of the workshop view: the car seen from above, turned as the
// camera sees it, with its front and its left and right sides named, so the player knows which
// wheel is the front left one from any angle.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class OrientationBadge : public engine::Component {
  WRENCHLY_COMPONENT(OrientationBadge)
 public:
  void OnGUI() override;

  // Where a label sits around the badge's middle, in screen pixels from the top left, for a
  // camera looking along `yaw` degrees: `sideways` 0 the car's front, -1 its left, 1 its right.
  static engine::Vector2 LabelPoint(engine::Vector2 middle, float radius, float yaw, int sideways);

 private:
  uint64_t _screensCheckedAt = ~uint64_t{0};
  long _screensCheckedFrame = -1000;
  bool _overWorkshop = false;
};

}  // namespace wrenchly
