#pragma once
// The interface's part of the scene: the screen manager with its screens and popups. Until the
// interface is drawn these are bare scene objects carrying their components; the screens are
// found by name ("Screens/ParkingScreen").
#include "engine/scene/world.h"

namespace wrenchly {

void BuildScreens(engine::World& world);
// The map's auction buttons open and follow the auctions; the parking card and the task list
// open the sell screen.
void ConnectScreens();

}  // namespace wrenchly
