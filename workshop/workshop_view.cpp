// What the player sees of the car: which groups are drawn and touchable, the broken-part
// highlight, the camera mode, and open doors snapped shut.
#include "engine/render/mesh_renderer.h"
#include "workshop/car_constructor_core.h"
#include "workshop/part_colors.h"

namespace wrenchly {

namespace {

void SetGroupLayer(engine::SceneObject* root, int layer) {
  if (!root) return;
  for (CarPart* p : root->GetComponentsInChildren<CarPart>(false)) p->gameObject().SetLayer(layer);
}

}  // namespace

void CarConstructorCore::HideShowRoots() {
  if (!Body || !Suspension || !Engine) return;
  std::pair<engine::SceneObject*, bool> groups[] = {
      {Body.Get(), BodyShow}, {Suspension.Get(), SuspensionShow}, {Engine.Get(), EngineShow}};
  for (auto [root, show] : groups)
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(false)) {
      if (!show && r->enabled()) {
        r->SetEnabled(false);
        r->gameObject().SetLayer(kIgnoredLayer);
      } else if (show && !r->enabled()) {
        r->SetEnabled(true);
        r->gameObject().SetLayer(kPickableLayer);
      }
    }
}

void CarConstructorCore::ShowBrokenPart(bool b) {
  ParametersKeeper* car = ParamsKeeper();
  if (!car) return;
  engine::SceneObject& carObject = car->gameObject();
  for (CarPart* p : carObject.GetComponentsInChildren<CarPart>(false)) {
    if (!p->IsBroken()) continue;
    auto* renderer = p->GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;
    if (!b) {
      RestorePartColors(*p);
      continue;
    }
    for (auto& m : renderer->materials) m.SetColor("_Color", engine::Color::Red());
  }
  for (CarPart* p : carObject.GetComponentsInChildren<CarPart>(true)) {
    if (p->IsBroken() || p->parttype == CarPart::PartType::BodyPart) continue;
    auto* renderer = p->GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;
    for (auto& m : renderer->materials) {
      if (b) {
        m.shader = "Particles/Additive";
        m.SetColor("_TintColor", {26 / 255.0f, 26 / 255.0f, 26 / 255.0f, 90 / 255.0f});
      } else {
        m.shader = "Standard";
      }
    }
  }
}

void CarConstructorCore::ResetColor() {
  if (CarPart* p = SelectedCarPart()) RestorePartColors(*p);
}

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
      if (cam) {
        cam->DistanceCam = 4;
        cam->target = GaragePoint;
      }
      if (BodyShow) SetGroupLayer(Body.Get(), kPickableLayer);
      if (SuspensionShow) SetGroupLayer(Suspension.Get(), kPickableLayer);
      if (EngineShow) SetGroupLayer(Engine.Get(), kPickableLayer);
      break;
    case CamType::Follow:
    case CamType::Driver: break;
  }
}

void CarConstructorCore::CloseOpenedParts() {
  carparts.clear();
  if (engine::SceneObject* car = Car.Get())
    for (CarPart* p : car->GetComponentsInChildren<CarPart>(false)) {
      carparts.emplace_back(p);
      if (!p->IsOpen) continue;
      p->transform().SetLocalEulerAngles(p->defRot);
      p->IsOpen = false;
    }
  RotatePart = false;
}

void CarConstructorCore::ArrangeForMode(wrenchly::GameMode mode) {
  using Mode = wrenchly::GameMode;
  switch (mode) {
    case Mode::Garage:
      BodyShow = SuspensionShow = EngineShow = true;
      ResetColor();
      ShowMissingParts(false);
      ShowBrokenPart(false);
      ChangeCamera(CamType::BodyCam);
      return;
    case Mode::Unmount:
      BodyShow = false;
      SuspensionShow = EngineShow = true;
      ShowMissingParts(false);
      ShowBrokenPart(false);
      return;
    case Mode::Mount:
      ShowMissingParts(true);
      ShowBrokenPart(false);
      return;
    case Mode::ShowDetails:
      ShowMissingParts(false);
      ShowBrokenPart(true);
      return;
  }
}

}  // namespace wrenchly
