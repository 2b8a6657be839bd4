#pragma once
// The developer cheats' part of the scene: the cheat panel on a canvas of its own above the
// game's screens, hidden until Ctrl+Shift+C or the developer overlay's "Cheats" action opens
// it, and its section of the state dump.
#include "engine/scene/world.h"

namespace wrenchly {

void BuildCheats(engine::World& world);

}  // namespace wrenchly
