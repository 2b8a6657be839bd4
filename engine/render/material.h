#pragma once
// A material: a shader looked up by name and named colour properties ("_Color",
// "_EmissionColor", "_TintColor", ...). Each renderer holds its own copies, so recolouring one
// part never recolours another.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/fields.h"

namespace engine {

struct NamedColor {
  std::string name;
  Color value;
  void Fields(FieldList& f) {
    f("name", name);
    f("value", value);
  }
};

struct Material {
  std::string name;
  std::string shader = "Standard";
  std::vector<NamedColor> colors{{"_Color", Color::White()}, {"_EmissionColor", Color::Black()}};
  std::string texture;  // content path of a picture, empty for none
  float smoothness = 0.3f;
  float metallic = 0.0f;

  void Fields(FieldList& f) {
    f("name", name);
    f("shader", shader);
    f("colors", colors);
    f("texture", texture);
    f("smoothness", smoothness);
    f("metallic", metallic);
  }

  bool HasProperty(std::string_view property) const;
  // A property never set reads as white for "_Color" and black otherwise.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }
};

}  // namespace engine
