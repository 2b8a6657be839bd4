#include "driving/race_camera.h"

#include "car/parameters_keeper.h"

namespace wrenchly {

void RaceCamera::Update() {
  engine::SceneObject* driven = car.Get();
  CamControl* cam = GetComponent<CamControl>();
  if (!driven || !cam || (cam->camtype != CamType::Follow && cam->camtype != CamType::Driver)) {
    placed_ = false;
    return;
  }
  const engine::Transform& t = driven->transform();
  // Only the car's heading counts: the view does not roll and pitch with the body.
  engine::Vector3 ahead = t.forward();
  ahead.y = 0;
  ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : engine::Vector3::Forward();
  if (cam->camtype == CamType::Driver) {
    auto* record = driven->GetComponent<ParametersKeeper>();
    engine::SceneObject* eye = record ? record->CameraDriverPosition.Get() : nullptr;
    engine::Vector3 at = eye ? eye->transform().position() : t.TransformPoint({-0.35f, 1.15f, -0.1f});
    transform().SetPositionAndRotation(at, engine::Quaternion::LookRotation(t.forward() - t.up() * 0.06f, t.up()));
    placed_ = true;
    return;
  }
  const engine::Vector3 look = t.position() + engine::Vector3{0, kLookHeight, 0};
  const engine::Vector3 wanted = t.position() - ahead * kFollowDistance + engine::Vector3{0, kFollowHeight, 0};
  const float blend = placed_ ? engine::Mathf::Clamp01(kFollowStiffness * world().time().deltaTime) : 1.0f;
  // The orbit moves the camera on every physics step too: the follow view keeps its own place.
  followAt_ = engine::Vector3::Lerp(followAt_, wanted, blend);
  transform().SetPositionAndRotation(followAt_, engine::Quaternion::LookRotation(look - followAt_));
  placed_ = true;
}

}  // namespace wrenchly
