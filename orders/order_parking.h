#pragma once
// Where a taken order's car goes: a free place on the car park. The parking manager implements it.
#include "engine/scene/scene.h"

namespace wrenchly {

class Order;

class OrderParking {
 public:
  static OrderParking* Of(const engine::World& world);
  virtual ~OrderParking() = default;
  // The index of a free bought place; -1 when there is none.
  virtual int GetFreeSlot() const = 0;
  virtual void Park(int slot, Order* order) = 0;
};

}  // namespace wrenchly
