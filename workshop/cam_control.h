#pragma once
// The workshop camera's modes and the settings the workshop gives it (mode, target, wanted
// distance). The orbit, drag and pinch motion of the camera build on these fields.
#include <cstdint>

#include "engine/scene/scene.h"

namespace wrenchly {

enum class CamType : int32_t { BodyCam, WheelFLCam, WheelFRCam, WheelRLCam, WheelRRCam, EngineCam, Follow, Driver };
WRENCHLY_ENUM_NAMES(CamType, "BodyCam", "WheelFLCam", "WheelFRCam", "WheelRLCam", "WheelRRCam", "EngineCam",
                    "Follow", "Driver")

class CamControl : public engine::Component {
  WRENCHLY_COMPONENT(CamControl)
 public:
  void Fields(engine::FieldList& f) override {
    f("DistanceCam1", DistanceCam1);
    f("DistanceCam", DistanceCam);
    f("rotX", rotX);
    f("rotY", rotY);
    f("target", target);
    f("camtype", camtype);
    f("MouseSpeed", MouseSpeed);
    f("BodyMinDistance", BodyMinDistance);
    f("BodyMaxDistance", BodyMaxDistance);
  }

  float DistanceCam1 = 4;
  float DistanceCam = 4;
  float rotX = -150;
  float rotY = 10;
  engine::Ref<engine::SceneObject> target;
  CamType camtype = CamType::BodyCam;
  float MouseSpeed = 4;
  float BodyMinDistance = 3;
  float BodyMaxDistance = 4;
};

}  // namespace wrenchly
