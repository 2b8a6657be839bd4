// Doors, hoods and lids that turn open and shut over about a second, painting the body, and
// the driving camera's cycle.
#include "workshop/car_constructor_core.h"

namespace wrenchly {

namespace {

// Gives the axis as a unit vector that OpenCloseParts passes to Rotate on each step: rotation axis
// Y with a Negative direction gives {0, -1, 0}.
engine::Vector3 OpeningAxis(const CarPart& part) {
  float sign = part.opendirection == CarPart::OpenDirection::Negative ? -1.0f : 1.0f;
  switch (part.rotationAxis) {
    case CarPart::RotationAxis::X: return {sign, 0, 0};
    case CarPart::RotationAxis::Y: return {0, sign, 0};
    case CarPart::RotationAxis::Z: return {0, 0, sign};
  }
  return {};
}

// Accepts the paint's own name or that name with " (Instance)" after it. An empty paint name
// matches nothing; without that test it would claim materials that have no name.
bool IsPaintOf(const std::string& materialName, const engine::Material& paint) {
  return !paint.name.empty() && (materialName == paint.name || materialName == paint.name + " (Instance)");
}

}  // namespace

void CarConstructorCore::OpenClosePart(engine::SceneObject* GO) {
  engine::Log::Debug("OpenClosePart");
  // One part turns at a time. A request during a turn is dropped, so the axis, the part and the
  // timer stay as they were.
  if (RotatePart) return;
  CarPart* part = GetCarPart(GO);
  if (!part) return;
  RotationVector = OpeningAxis(*part);
  PartToRotate = GO;
  RotatePart = true;
  Timer = 0;
  if (part->IsOpen) return;
  if (auto* sound = DoorOpenSound.Get())
    sound->Play();
  else
    engine::Log::Warning("Door open sound of car construction core script is not assigned!");
}

void CarConstructorCore::OpenCloseParts() {
  CarPart* part = GetCarPart(PartToRotate.Get());
  if (!part) return;
  // One step per frame, not per second: an opening takes as many degrees as the second has frames.
  if (RotatePart) part->transform().Rotate(part->IsOpen ? RotationVector * -1.0f : RotationVector);
  if (!RotatePart || Timer <= 1) return;
  RotatePart = false;
  // IsOpen flips at the end of the turn, because until then it tells the steps above which way to
  // go.
  if (!part->IsOpen) {
    part->IsOpen = true;
    return;
  }
  part->IsOpen = false;
  // Snaps back to the stored rotation, since opening and closing can take different numbers of
  // frames: 60 steps out and 55 back would leave the part 5 steps ajar.
  part->transform().SetLocalEulerAngles(part->defRot);
  if (auto* sound = DoorCloseSound.Get())
    sound->Play();
  else
    engine::Log::Warning("Door close sound of car construction core script is not assigned!");
}

void CarConstructorCore::PaintPart(engine::SceneObject* GO) {
  auto* renderer = GO ? GO->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  // With five colours the indexes 0 to 4 pass. Checked before the loop, so a bad index changes no
  // material and plays no sound.
  if (ColorSelected < 0 || ColorSelected >= static_cast<int32_t>(BodyColors.size())) {
    engine::Log::Warningf("There is no body colour {} to paint with", ColorSelected);
    return;
  }
  for (auto& m : renderer->materials)
    if (IsPaintOf(m.name, CarPaintMaterial) || IsPaintOf(m.name, RimPaintMaterial))
      m.SetMainColor(BodyColors[static_cast<size_t>(ColorSelected)]);
  if (auto* sound = Spray.Get())
    sound->Play();
  else
    engine::Log::Warning("Spray sound of car constructor core is not assigned!");
}

void CarConstructorCore::ChangeRaceCamera() {
  CamControl* cam = CameraController.Get();
  if (!cam) return;
  switch (cam->camtype) {
    case CamType::Follow: cam->camtype = CamType::BodyCam; break;
    case CamType::BodyCam: cam->camtype = CamType::Driver; break;
    case CamType::Driver: cam->camtype = CamType::Follow; break;
    default: break;
  }
}

}  // namespace wrenchly
