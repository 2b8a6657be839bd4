#include "driving/cam_control.h"

#include <cmath>

#include "car/parameters_keeper.h"
#include "engine/ui/event_system.h"

namespace wrenchly {

void CamControl::Fields(engine::FieldList& f) {
  f("DistanceCam1", DistanceCam1);
  f("DistanceCam", DistanceCam);
  f("rotX", rotX);
  f("rotY", rotY);
  f("target", target);
  f("CarConstruct", CarConstruct);
  f("ParamsKeeper", ParamsKeeper);
  f("camtype", camtype);
  f("MouseSpeed", MouseSpeed);
  f("BodyMinDistance", BodyMinDistance);
  f("BodyMaxDistance", BodyMaxDistance);
  f("touchZeroPrevPos", touchZeroPrevPos);
  f("touchOnePrevPos", touchOnePrevPos);
  f("prevTouchDeltaMag", prevTouchDeltaMag);
  f("touchDeltaMag", touchDeltaMag);
  f("deltaMagnitudeDiff", deltaMagnitudeDiff);
  f("_mouseDownPos", _mouseDownPos);
}

void CamControl::Start() {
  if (auto* view = GetComponent<WorkshopView>()) CarConstruct = view;
  rotX = -150;
  rotY = 10;
  _pointerAtLastStep = world().input().MousePosition();
}

void CamControl::Update() {
  // The camera moves on physics steps, but a press or a wheel notch lasts one frame, and a frame
  // may have no physics step: they are noted here so none is lost.
  if (IsPointerOverUIObject()) return;
  NotePress();
  _wheelSinceStep += world().input().ScrollDelta();
}

void CamControl::NotePress() {
  const engine::Input& in = world().input();
  long frame = world().time().frameCount;
  if (!in.GetMouseButtonDown(0) || _pressNotedFrame == frame) return;
  _pressNotedFrame = frame;
  engine::Vector2 p = in.MousePosition();
  _mouseDownPos = {p.x, p.y, 0};
  // The pointer's jump to where the press began is not a drag.
  _pointerAtLastStep = p;
}

void CamControl::FixedUpdate() {
  WorkshopView* view = CarConstruct.Get();
  if (!view) return;
  if (ParametersKeeper* car = view->CarOnLift()) ParamsKeeper = car;
  Zoom();
  DistanceCam = engine::Mathf::Clamp(DistanceCam, BodyMinDistance, BodyMaxDistance);
  if (!target) target = view->CameraHome();
  // A part taken off the car is put away hidden: the camera goes back to the whole car.
  if (!target->activeInHierarchy()) {
    target = view->CameraHome();
    DistanceCam = kBodyViewDistance;
  }
  DoFreeCam();
}

bool CamControl::IsPointerOverUIObject() const {
  const engine::EventSystem* ui = engine::EventSystem::Current(world());
  return ui && ui->IsPointerOverWidget(world().input().MousePosition());
}

void CamControl::Zoom() {
  const engine::Input& in = world().input();
  float wheel = _wheelSinceStep;
  _wheelSinceStep = 0;
  if (IsPointerOverUIObject()) return;
  if (in.TouchCount() == 2) {
    touchZero = in.GetTouch(0);
    touchOne = in.GetTouch(1);
    touchZeroPrevPos = touchZero.position - touchZero.deltaPosition;
    touchOnePrevPos = touchOne.position - touchOne.deltaPosition;
    prevTouchDeltaMag = (touchZeroPrevPos - touchOnePrevPos).Magnitude();
    touchDeltaMag = (touchZero.position - touchOne.position).Magnitude();
    deltaMagnitudeDiff = prevTouchDeltaMag - touchDeltaMag;
    DistanceCam += deltaMagnitudeDiff * kPinchSpeed;
  }
  // The mouse wheel pinches: a notch away from the player spreads the fingers.
  if (wheel != 0) DistanceCam -= wheel * kWheelNotchPixels * kPinchSpeed;
}

engine::Vector2 CamControl::DragAxes() const {
  const engine::Input& in = world().input();
  engine::Vector2 axes{in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")};
  if (axes.x != 0 || axes.y != 0) return axes;
  engine::Vector2 moved = in.MousePosition() - _pointerAtLastStep;
  return {moved.x / kPixelsPerAxisUnit, moved.y / kPixelsPerAxisUnit};
}

void CamControl::DoFreeCam() {
  const engine::Input& in = world().input();
  if (IsPointerOverUIObject()) {
    _pointerAtLastStep = in.MousePosition();
    return;
  }
  NotePress();
  engine::Vector2 pointer = in.MousePosition();
  engine::Vector2 drag = DragAxes();
  _pointerAtLastStep = pointer;
  engine::Vector2 down{_mouseDownPos.x, _mouseDownPos.y};
  if (in.GetMouseButton(0) && (pointer - down).Magnitude() < kTapRadius) return;
  if (rotX > 360) rotX -= 360;
  if (rotX < 0) rotX += 360;
  rotY = engine::Mathf::Clamp(rotY, kMinPitch, kMaxPitch);
  if (in.GetMouseButton(0)) {
    rotX += drag.x * MouseSpeed;
    rotY -= drag.y * MouseSpeed;
  }
  float dt = world().time().fixedDeltaTime;
  DistanceCam1 = engine::Mathf::Lerp(DistanceCam1, DistanceCam, 7 * dt);
  engine::Transform& t = transform();
  t.SetRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::Euler(rotY, rotX, 0), 3 * dt));
  engine::Vector3 centre = target ? target->transform().position() : engine::Vector3{};
  t.SetPosition(centre + t.rotation() * engine::Vector3{0, 0, -DistanceCam1});
  if (t.parent()) t.SetParent(nullptr, true);
}

}  // namespace wrenchly
