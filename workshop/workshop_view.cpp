// What the player sees of the car: which groups are drawn and touchable, the broken-part
// highlight, and open doors snapped shut.
#include "engine/render/mesh_renderer.h"
#include "workshop/car_constructor_core.h"
#include "workshop/part_colors.h"

namespace wrenchly {

// Applies the three show flags set by ArrangeForMode, and is called by Update each garage frame.
// It waits until all three roots are known; Engine is one that checkEngine finds.
void CarConstructorCore::HideShowRoots() {
  if (!Body || !Suspension || !Engine) return;
  std::pair<engine::SceneObject*, bool> groups[] = {
      {Body.Get(), BodyShow}, {Suspension.Get(), SuspensionShow}, {Engine.Get(), EngineShow}};
  for (auto [root, show] : groups)
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(false)) {
      // Only renderers whose state differs from the flag are touched, so a layer set elsewhere on
      // a part that is already shown survives.
      if (!show && r->enabled()) {
        r->SetEnabled(false);
        r->gameObject().SetLayer(kIgnoredLayer);
      } else if (show && !r->enabled()) {
        r->SetEnabled(true);
        r->gameObject().SetLayer(kPickableLayer);
      }
    }
}

// Restores the colours only; the part stays selected.
void CarConstructorCore::ResetColor() {
  if (CarPart* p = SelectedCarPart()) RestorePartColors(*p);
}

void CarConstructorCore::CloseOpenedParts() {
  // The list is rebuilt from active parts only, whereas checkEngine also puts hidden ones in it.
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
      // The flags are set before ShowMissingParts because it reads them to decide which
      // placeholders to handle.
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
    // Mount and ShowDetails leave the group flags as the previous mode or the player's choice set
    // them.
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
