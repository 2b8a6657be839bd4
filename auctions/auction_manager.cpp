/*
 * Gives the map's auctions their lots, either freshly drawn or taken from saved records that are
 * matched to them by position.
 */
#include "auctions/auction_manager.h"

#include "core/scene_singleton.h"

namespace wrenchly {

AuctionManager* AuctionManager::Instance(const engine::World& world) { return SceneSingleton<AuctionManager>(world); }

void AuctionManager::Fields(engine::FieldList& f) {
  f("_currentAuction", _currentAuction);
  f("_auctions", _auctions);
}

// Skips references that resolve to nothing, so positions in the result count live auctions only.
std::vector<Auction*> AuctionManager::Auctions() const {
  std::vector<Auction*> out;
  for (const auto& a : _auctions)
    if (Auction* auction = a.Get()) out.push_back(auction);
  return out;
}

void AuctionManager::Init() {
  for (Auction* auction : Auctions()) auction->CreateAuc();
}

// Auctions beyond the last record are left as they are.
void AuctionManager::Init(const std::vector<SaveAuc>& saveAucs) {
  std::vector<Auction*> auctions = Auctions();
  for (size_t i = 0; i < saveAucs.size(); ++i) {
    engine::Log::Debug("LOAD AUCTIONS");
    // A save with more auctions than the map has keeps the extra records unread.
    if (i < auctions.size()) auctions[i]->Restore(saveAucs[i]);
  }
}

}  // namespace wrenchly
