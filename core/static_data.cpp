/*
 * Holds the money at zero or above: SetGold(-50) stores 0.
 */
#include "core/static_data.h"

#include "engine/core/log.h"

namespace wrenchly {

void StaticData::SetGold(int32_t value) {
  engine::Log::Debug("Set gold");
  _gold = value;
  if (_gold < 0) _gold = 0;
}

}  // namespace wrenchly
