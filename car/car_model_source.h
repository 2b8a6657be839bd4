#pragma once
// Where a part finds the car models its price depends on. The game manager provides them, from
// the workshop's cars container; a world without one leaves parts at their supplied price.
#include "engine/scene/scene.h"

namespace wrenchly {

class CarModelSource {
 public:
  static CarModelSource* Of(const engine::World& world);
  virtual ~CarModelSource() = default;
  // The object holding the car models; null when there is none.
  virtual engine::SceneObject* CarModels() const = 0;
};

}  // namespace wrenchly
