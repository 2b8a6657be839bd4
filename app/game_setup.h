#pragma once
// Builds the game into a fresh world: the composition root where each subsystem of the game
// registers its components and adds its part of the scene.
#include "engine/scene/world.h"

namespace wrenchly {

void BuildGame(engine::World& world);

}  // namespace wrenchly
