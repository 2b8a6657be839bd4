#pragma once
// What the workshop asks of the interface above it: the shop panel follows the part the player
// selects, and holding a loose part opens the storage list for it. The screen manager
// implements it; a world without an interface has none.
#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;
class ParametersKeeper;

class WorkshopUi {
 public:
  static WorkshopUi* Of(const engine::World& world);
  virtual ~WorkshopUi() = default;
  virtual void ShowShopPart(ParametersKeeper* car, CarPart* part) = 0;
  virtual void OpenStorageFor(CarPart* part) = 0;
};

}  // namespace wrenchly
