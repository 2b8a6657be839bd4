/*
 * Identifies each panel by a fixed number and gives it a text name.
 */
#pragma once
// The full-screen panels the screen manager switches between.
#include <cstdint>

#include "engine/scene/fields.h"

namespace wrenchly {

enum class ScreenType : int32_t {
  MainScreen = 0,
  MapScreen = 1,
  GarageScreen = 2,
  InventoryScreen = 3,
  CollectionScreen = 4,
  UnmountScreen = 5,
  StorageScreen = 6,
  ParkingScreen = 7,
  AuctionScreen = 8,
  TaskList = 9,
};
// The names follow the order of the values, 0 to 9; a new screen belongs in both lists.
WRENCHLY_ENUM_NAMES(ScreenType, "MainScreen", "MapScreen", "GarageScreen", "InventoryScreen", "CollectionScreen",
                    "UnmountScreen", "StorageScreen", "ParkingScreen", "AuctionScreen", "TaskList")

}  // namespace wrenchly
