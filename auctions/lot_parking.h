#pragma once
// Where a won lot's car goes: a free place on the car park. The parking manager implements it.
#include "engine/scene/scene.h"

namespace wrenchly {

class AuctionSlot;

class LotParking {
 public:
  static LotParking* Of(const engine::World& world);
  virtual ~LotParking() = default;
  // The index of a free bought place; -1 when there is none.
  virtual int GetFreeSlot() const = 0;
  virtual void Park(int slot, const AuctionSlot& lot) = 0;
};

}  // namespace wrenchly
