#pragma once
// The auctions of the map with their manager, and the auction screen inside the interface.
#include "engine/scene/world.h"

namespace wrenchly {

// Needs the interface built first: the auction screen goes into the screen manager's panel.
void BuildAuctions(engine::World& world);

class Auction;
// Auction `index` of the map's buttons; null, with an error, when the game has no such auction.
Auction* AuctionAt(engine::World& world, int index);

}  // namespace wrenchly
