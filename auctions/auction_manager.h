#pragma once
// The auctions of the map, in the fixed order the map's buttons and the save file share, and
// the one whose screen is open.
#include <vector>

#include "auctions/auction.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class AuctionManager : public engine::Component {
  WRENCHLY_COMPONENT(AuctionManager)
 public:
  static AuctionManager* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override;

  // A new game: fresh lots for every auction.
  void Init();
  // A loaded game: each auction takes its saved record back.
  void Init(const std::vector<SaveAuc>& saveAucs);

  Auction* CurrentAuction() const { return _currentAuction.Get(); }
  void SetCurrentAuction(Auction* auction) { _currentAuction = auction; }
  std::vector<Auction*> Auctions() const;

 private:
  engine::Ref<Auction> _currentAuction;
  std::vector<engine::Ref<Auction>> _auctions;
};

}  // namespace wrenchly
