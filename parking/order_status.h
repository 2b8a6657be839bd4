#pragma once
// The repair state of the car in a parking place; the parking card shows the value's name.
#include <cstdint>

#include "engine/scene/fields.h"

namespace wrenchly {

enum class OrderStatus : int32_t { BROKEN = 0, REPAIRED = 1 };
WRENCHLY_ENUM_NAMES(OrderStatus, "BROKEN", "REPAIRED")

}  // namespace wrenchly
