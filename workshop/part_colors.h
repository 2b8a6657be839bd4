#pragma once
// The colours the workshop gives a part's materials: a highlight, or the part's own again.
#include "car/car_part.h"
#include "engine/render/mesh_renderer.h"

namespace wrenchly {

inline void SetPartColor(CarPart& part, engine::Color color) {
  if (auto* renderer = part.GetComponent<engine::MeshRenderer>())
    for (auto& m : renderer->materials) m.SetColor("_Color", color);
}

inline void RestorePartColors(CarPart& part) {
  auto* renderer = part.GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  const auto& colors = part.DefaultMaterialsColors();
  for (size_t i = 0; i < renderer->materials.size() && i < colors.size(); ++i)
    renderer->materials[i].SetColor("_Color", colors[i]);
}

}  // namespace wrenchly
