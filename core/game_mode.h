#pragma once
// What the player is doing in the workshop: looking at the car, taking it apart, putting it
// together, or looking for broken parts.
#include <cstdint>

#include "engine/scene/fields.h"

namespace wrenchly {

enum class GameMode : int32_t { Garage = 0, Unmount = 1, Mount = 2, ShowDetails = 3 };
WRENCHLY_ENUM_NAMES(GameMode, "Garage", "Unmount", "Mount", "ShowDetails")

}  // namespace wrenchly
