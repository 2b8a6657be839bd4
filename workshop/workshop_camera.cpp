// The workshop camera's views of the car on the lift: the whole car, each wheel and the engine.
// The Camera button steps through them; a view also decides which part groups touches reach.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/mesh_filter.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

namespace {

// The order the Camera button goes through; the driving cameras are not among them.
constexpr CamType kWorkshopViews[] = {CamType::BodyCam,    CamType::WheelFLCam, CamType::WheelFRCam,
                                      CamType::WheelRLCam, CamType::WheelRRCam, CamType::EngineCam};

// The whole car from its front right corner, high enough to see over the lift's arms.
constexpr float kBodyYaw = -150, kBodyPitch = 16;
// Share of the view's width and height the car may take: the screens' bars stay clear of it.
constexpr float kBodyFill = 0.86f;
// The distance when there is no car to frame.
constexpr float kPlainBodyDistance = 4;
constexpr float kWheelDistance = 1.8f, kWheelPitch = 14;
constexpr float kEngineYaw = 200, kEnginePitch = 42, kEngineFill = 0.6f, kEngineBayPerBlock = 2;

void SetGroupLayer(engine::SceneObject* root, int layer) {
  if (!root) return;
  for (CarPart* p : root->GetComponentsInChildren<CarPart>(false)) p->gameObject().SetLayer(layer);
}

// The yaw that looks at a corner from outside the car, mostly from its side and a little from
// its end, so the wheel is seen whole and the body does not stand in front of it.
float CornerYaw(WheelLocation where) {
  float side = where == WheelLocation::FL || where == WheelLocation::RL ? -1.0f : 1.0f;
  float end = where == WheelLocation::FL || where == WheelLocation::FR ? 1.0f : -1.0f;
  return std::atan2(-side * 0.9f, -end * 0.45f) * engine::Mathf::Rad2Deg;
}

std::optional<WheelLocation> CornerOfView(CamType view) {
  switch (view) {
    case CamType::WheelFLCam: return WheelLocation::FL;
    case CamType::WheelFRCam: return WheelLocation::FR;
    case CamType::WheelRLCam: return WheelLocation::RL;
    case CamType::WheelRRCam: return WheelLocation::RR;
    default: return std::nullopt;
  }
}

aWheel* CornerRecord(ParametersKeeper& car, WheelLocation where) {
  switch (where) {
    case WheelLocation::FL: return car.WheelFL();
    case WheelLocation::FR: return car.WheelFR();
    case WheelLocation::RL: return car.WheelRL();
    case WheelLocation::RR: return car.WheelRR();
  }
  return nullptr;
}

}  // namespace

void CarConstructorCore::ChangeCamera(CamType CamTypeToSet) {
  CamControl* cam = CameraController.Get();
  if (cam)
    cam->camtype = CamTypeToSet;
  else
    engine::Log::Error("Camera controller is not assigned to main camera!");
  switch (CamTypeToSet) {
    case CamType::WheelFLCam:
    case CamType::WheelFRCam:
    case CamType::WheelRLCam:
    case CamType::WheelRRCam:
      SetGroupLayer(Body.Get(), kIgnoredLayer);
      SetGroupLayer(Engine.Get(), kIgnoredLayer);
      break;
    case CamType::EngineCam:
      SetGroupLayer(Body.Get(), kIgnoredLayer);
      SetGroupLayer(Suspension.Get(), kIgnoredLayer);
      break;
    case CamType::BodyCam:
      if (BodyShow) SetGroupLayer(Body.Get(), kPickableLayer);
      if (SuspensionShow) SetGroupLayer(Suspension.Get(), kPickableLayer);
      if (EngineShow) SetGroupLayer(Engine.Get(), kPickableLayer);
      break;
    case CamType::Follow:
    case CamType::Driver: break;
  }
  if (cam) AimCamera(*cam, CamTypeToSet);
}

void CarConstructorCore::NextCamera() {
  CamControl* cam = CameraController.Get();
  CamType now = cam ? cam->camtype : CamType::BodyCam;
  const CamType* at = std::find(std::begin(kWorkshopViews), std::end(kWorkshopViews), now);
  // From a driving camera, or after the last view, the round starts again with the whole car.
  bool restart = at == std::end(kWorkshopViews) || at + 1 == std::end(kWorkshopViews);
  ChangeCamera(restart ? kWorkshopViews[0] : *(at + 1));
}

void CarConstructorCore::AimCamera(CamControl& cam, CamType view) {
  engine::SceneObject* car = Car.Get();
  ParametersKeeper* record = ParamsKeeper();
  if (view == CamType::BodyCam) {
    engine::SceneObject* home = GaragePoint.Get();
    cam.LookFrom(kBodyYaw, kBodyPitch);
    std::optional<engine::Bounds> box = car ? engine::WorldBoundsUnder(*car) : std::nullopt;
    if (!home || !box) {
      cam.Focus(home, kPlainBodyDistance);
      return;
    }
    engine::Vector3 centre = box->center;
    cam.Focus(home, cam.DistanceToFrame(*box, centre, kBodyYaw, kBodyPitch, kBodyFill),
              centre - home->transform().position());
    return;
  }
  if (!car || !record) return;
  if (std::optional<WheelLocation> where = CornerOfView(view)) {
    aWheel* corner = CornerRecord(*record, *where);
    if (!corner) return;
    engine::SceneObject* wheel = corner->Wheel.Get();
    engine::SceneObject* on = wheel && wheel->activeInHierarchy() ? wheel : corner->HubDummy.Get();
    if (!on) return;
    cam.LookFrom(CornerYaw(*where), kWheelPitch);
    cam.Focus(on, kWheelDistance);
    return;
  }
  if (view == CamType::EngineCam) {
    // The block and about as much again around it for the head, the cover and the intake;
    // the exhaust and the driveshafts hanging from it reach far beyond the engine bay.
    engine::SceneObject* block = record->Engine.EngineBlock.Get();
    engine::SceneObject* group = block && block->activeInHierarchy() ? block : Engine.Get();
    std::optional<engine::Bounds> box = group == block && block ? engine::WorldBounds(*block) : std::nullopt;
    if (box) box->extents = box->extents * kEngineBayPerBlock;
    else if (group) box = engine::WorldBoundsUnder(*group);
    if (!box) return;
    cam.LookFrom(kEngineYaw, kEnginePitch);
    cam.Focus(group, cam.DistanceToFrame(*box, box->center, kEngineYaw, kEnginePitch, kEngineFill),
              box->center - group->transform().position());
  }
}

}  // namespace wrenchly
