// The fault view ("Show faults"): the broken parts solid red with a bright outline, drawn over
// everything see-through; the intact parts, body panels aside, as faint ghosts. Ghosts blend
// over what lies behind them rather than adding light, so however many of them overlap the
// picture never grows brighter than the ghost colour itself.
#include "engine/render/mesh_renderer.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

namespace {

constexpr engine::Color kGhost{0.66f, 0.73f, 0.82f, 0.14f};
constexpr engine::Color kBrokenGlow{0.45f, 0.02f, 0.0f, 1.0f};
constexpr engine::Color kBrokenOutline{1.0f, 0.85f, 0.25f, 1.0f};

void MakeBroken(engine::Material& m) {
  m.shader = "Highlight";
  m.SetColor("_Color", engine::Color::Red());
  m.SetColor("_EmissionColor", kBrokenGlow);
  m.SetColor("_OutlineColor", kBrokenOutline);
  m.texture.clear();
}

void MakeGhost(engine::Material& m) {
  m.shader = "Ghost";
  m.SetColor("_Color", kGhost);
  m.SetColor("_EmissionColor", engine::Color::Black());
  m.texture.clear();
  m.metallic = 0;
  m.smoothness = 0.1f;
}

}  // namespace

void CarConstructorCore::ShowBrokenPart(bool b) {
  // Back to the materials as they were before the view, whatever happened to the car since.
  for (KeptMaterials& kept : _beforeFaults)
    if (engine::MeshRenderer* r = kept.renderer.Get()) r->materials = std::move(kept.materials);
  _beforeFaults.clear();
  ParametersKeeper* car = ParamsKeeper();
  if (!b || !car) return;
  auto keep = [this](engine::MeshRenderer& r) { _beforeFaults.push_back({&r, r.materials}); };
  engine::SceneObject& carObject = car->gameObject();
  for (CarPart* p : carObject.GetComponentsInChildren<CarPart>(false)) {
    auto* renderer = p->GetComponent<engine::MeshRenderer>();
    if (!renderer || !p->IsBroken()) continue;
    keep(*renderer);
    for (auto& m : renderer->materials) MakeBroken(m);
  }
  for (CarPart* p : carObject.GetComponentsInChildren<CarPart>(true)) {
    if (p->IsBroken() || p->parttype == CarPart::PartType::BodyPart) continue;
    auto* renderer = p->GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;
    keep(*renderer);
    for (auto& m : renderer->materials) MakeGhost(m);
  }
}

}  // namespace wrenchly
