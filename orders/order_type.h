#pragma once
// How hard a customer's job is: it sets the time allowed and how many parts are broken.
#include <cstdint>

#include "engine/scene/fields.h"

namespace wrenchly {

enum class OrderType : int32_t { Simple = 0, Medium = 1, Hard = 2 };
WRENCHLY_ENUM_NAMES(OrderType, "Simple", "Medium", "Hard")

}  // namespace wrenchly
