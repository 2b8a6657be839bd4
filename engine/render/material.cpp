/*
 * Looks up and sets a material's colours by a linear, case-sensitive search in which the first
 * matching name wins.
 */
#include "engine/render/material.h"

namespace engine {

bool Material::HasProperty(std::string_view property) const {
  for (const auto& c : colors)
    if (c.name == property) return true;
  return false;
}

Color Material::GetColor(std::string_view property) const {
  for (const auto& c : colors)
    if (c.name == property) return c.value;
  return property == "_Color" ? Color::White() : Color::Black();
}

void Material::SetColor(std::string_view property, Color value) {
  for (auto& c : colors)
    if (c.name == property) {
      c.value = value;
      return;
    }
  // Reached when no entry matched, so setting a new name twice still leaves one entry.
  colors.push_back({std::string(property), value});
}

}  // namespace engine
