#pragma once
// The auctions of the map with their manager, and the auction screen inside the interface.
#include "engine/scene/world.h"

namespace wrenchly {

// Needs the interface built first: the auction screen goes into the screen manager's panel.
void BuildAuctions(engine::World& world);

}  // namespace wrenchly
