#pragma once
// The light that comes from everywhere: a sky colour from above and a bounce colour from the
// floor, blended by which way a surface faces. The first enabled one in the scene counts.
#include "engine/scene/scene.h"

namespace engine {

class AmbientLight : public Component {
  WRENCHLY_COMPONENT(AmbientLight)
 public:
  Color sky = Color::FromHex("#5A6270");
  Color ground = Color::FromHex("#3A332C");
  float intensity = 1;
  void Fields(FieldList& f) override {
    f("sky", sky);
    f("ground", ground);
    f("intensity", intensity);
  }
};

}  // namespace engine
