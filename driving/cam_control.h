#pragma once
// The workshop camera: it orbits a target (the car's garage point, or the part the player last
// pressed) at a distance the player changes by pinching or with the mouse wheel, and turns when
// the player drags. The workshop sets its mode, target and wanted distance.
#include <cstdint>

#include "core/workshop_view.h"
#include "engine/input/input.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class ParametersKeeper;

enum class CamType : int32_t { BodyCam, WheelFLCam, WheelFRCam, WheelRLCam, WheelRRCam, EngineCam, Follow, Driver };
WRENCHLY_ENUM_NAMES(CamType, "BodyCam", "WheelFLCam", "WheelFRCam", "WheelRLCam", "WheelRRCam", "EngineCam",
                    "Follow", "Driver")

class CamControl : public engine::Component {
  WRENCHLY_COMPONENT(CamControl)
 public:
  // A drag must leave this circle (screen pixels) around the press before the camera turns.
  static constexpr float kTapRadius = 7;
  static constexpr float kMinPitch = 5, kMaxPitch = 70;
  // A pinch changes the wanted distance by this much per pixel of finger span.
  static constexpr float kPinchSpeed = 0.25f;
  // One notch of the mouse wheel counts as this many pixels of pinch.
  static constexpr float kWheelNotchPixels = 4;
  // Pointer pixels per unit of the "Mouse X"/"Mouse Y" axes when the platform gives no axis.
  static constexpr float kPixelsPerAxisUnit = 10;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void Zoom();
  void DoFreeCam();
  bool IsPointerOverUIObject() const;

  // Orbits `on` (raised by `offset`, in world space) at the wanted `distance`.
  void Focus(engine::SceneObject* on, float distance, engine::Vector3 offset = {});
  // Turns the orbit to this yaw and pitch (degrees); the camera swings there smoothly.
  void LookFrom(float yaw, float pitch);
  // The wanted distance at which the box `box` fills at most `fill` of the view's width and
  // height when the camera orbits `centre` from this yaw and pitch.
  float DistanceToFrame(const engine::Bounds& box, engine::Vector3 centre, float yaw, float pitch, float fill) const;
  // The point the camera orbits: the target's, or where it last stood once it is put away.
  engine::Vector3 OrbitCentre() const;

  float DistanceCam1 = 4;
  float DistanceCam = 4;
  float rotX = -150;
  float rotY = 10;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<WorkshopView> CarConstruct;
  engine::Ref<ParametersKeeper> ParamsKeeper;
  CamType camtype = CamType::BodyCam;
  float MouseSpeed = 4;
  float BodyMinDistance = 3;
  float BodyMaxDistance = 4;
  // Added to the target's position: the view of the whole car orbits the car's middle, not the
  // lift point it stands on.
  engine::Vector3 targetOffset;
  engine::Touch touchZero, touchOne;
  engine::Vector2 touchZeroPrevPos, touchOnePrevPos;
  float prevTouchDeltaMag = 0, touchDeltaMag = 0, deltaMagnitudeDiff = 0;

 private:
  // Remembers where a press began, once per press, in the first step or frame that sees it.
  void NotePress();
  // How far the pointer moved since the last physics step, in axis units.
  engine::Vector2 DragAxes() const;

  engine::Vector3 _mouseDownPos;
  // Kept between frames: a press or a wheel notch may fall in a frame without a physics step.
  long _pressNotedFrame = -1;
  float _wheelSinceStep = 0;
  engine::Vector2 _pointerAtLastStep;
  // Where the target stood when last seen: a part taken off (put away hidden) or a placeholder
  // used up by a mount leaves the camera looking at the same place.
  engine::Vector3 _lastCentre;
  bool _centreKnown = false;
};

}  // namespace wrenchly
