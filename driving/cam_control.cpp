#include "driving/cam_control.h"

#include <algorithm>
#include <cmath>

#include "car/parameters_keeper.h"
#include "engine/render/camera.h"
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
  f("targetOffset", targetOffset);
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
  if (!target) {
    target = view->CameraHome();
    // A target destroyed (a placeholder used up by a mount) leaves the camera on its place.
    if (target && _centreKnown) targetOffset = _lastCentre - target->transform().position();
  }
  DoFreeCam();
}

void CamControl::Focus(engine::SceneObject* on, float distance, engine::Vector3 offset) {
  target = on;
  DistanceCam = distance;
  targetOffset = offset;
  if (!on) return;
  _lastCentre = on->transform().position() + offset;
  _centreKnown = true;
}

void CamControl::LookFrom(float yaw, float pitch) {
  rotX = yaw;
  rotY = pitch;
}

float CamControl::DistanceToFrame(const engine::Bounds& box, engine::Vector3 centre, float yaw, float pitch,
                                  float fill) const {
  const auto* camera = GetComponent<engine::Camera>();
  const engine::Input& in = world().input();
  float aspect = in.ScreenHeight() > 0 ? static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight()) : 16.0f / 9;
  float tanV = std::tan((camera ? camera->fieldOfView : 60) * 0.5f * engine::Mathf::Deg2Rad) * fill;
  float tanH = tanV * aspect;
  engine::Quaternion toView = engine::Quaternion::Euler(pitch, yaw, 0).Inverse();
  // A corner at r in the camera's frame (orbit centre at the origin) is at r + (0, 0, d) from
  // the camera: it fits once d >= |r.x| / tanH - r.z and d >= |r.y| / tanV - r.z.
  float distance = 0;
  engine::Vector3 lo = box.min(), hi = box.max();
  for (int corner = 0; corner < 8; ++corner) {
    engine::Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    engine::Vector3 r = toView * (p - centre);
    distance = std::max({distance, std::fabs(r.x) / tanH - r.z, std::fabs(r.y) / tanV - r.z});
  }
  return distance;
}

engine::Vector3 CamControl::OrbitCentre() const {
  engine::SceneObject* on = target.Get();
  if (!on || !on->activeInHierarchy()) return _lastCentre;
  return on->transform().position() + targetOffset;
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
  // A pointer over a widget never turns the camera, but the camera still swings to where a
  // button (the Camera button under that very pointer) sent it.
  bool overWidget = IsPointerOverUIObject();
  if (!overWidget) NotePress();
  engine::Vector2 pointer = in.MousePosition();
  engine::Vector2 drag = DragAxes();
  _pointerAtLastStep = pointer;
  engine::Vector2 down{_mouseDownPos.x, _mouseDownPos.y};
  if (!overWidget && in.GetMouseButton(0) && (pointer - down).Magnitude() < kTapRadius) return;
  if (rotX > 360) rotX -= 360;
  if (rotX < 0) rotX += 360;
  rotY = engine::Mathf::Clamp(rotY, kMinPitch, kMaxPitch);
  if (!overWidget && in.GetMouseButton(0)) {
    rotX += drag.x * MouseSpeed;
    rotY -= drag.y * MouseSpeed;
  }
  float dt = world().time().fixedDeltaTime;
  DistanceCam1 = engine::Mathf::Lerp(DistanceCam1, DistanceCam, 7 * dt);
  engine::Transform& t = transform();
  t.SetRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::Euler(rotY, rotX, 0), 3 * dt));
  _lastCentre = OrbitCentre();
  _centreKnown = true;
  t.SetPosition(_lastCentre + t.rotation() * engine::Vector3{0, 0, -DistanceCam1});
  if (t.parent()) t.SetParent(nullptr, true);
}

}  // namespace wrenchly
