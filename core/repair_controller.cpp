/*
 * Tints the materials of the listed parts through their emission colour, leaving their other
 * colours alone.
 */
#include "core/repair_controller.h"

#include "car/car_part.h"
#include "engine/render/mesh_renderer.h"

namespace wrenchly {

void RepairController::Fields(engine::FieldList& f) {
  f("_brokenColor", _brokenColor);
  f("_brokenParts", _brokenParts);
}

void RepairController::SetBrokenColor() {
  for (const auto& ref : _brokenParts) {
    CarPart* part = ref.Get();
    // Empty references and parts without a renderer are passed over, so the rest still get
    // coloured.
    if (!part) continue;
    auto* renderer = part->GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;
    for (auto& m : renderer->materials) m.SetColor("_EmissionColor", engine::Color::Red());
  }
}

}  // namespace wrenchly
