#pragma once
// The sell screen inside the interface, and its section of the state dump.
#include "engine/scene/world.h"

namespace wrenchly {

// Needs the interface built first: the sell screen goes into the screen manager's panel.
void BuildSellScreen(engine::World& world);

}  // namespace wrenchly
