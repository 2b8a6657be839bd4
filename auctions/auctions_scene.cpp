/*
 * Puts the auctions and their screen into the world and makes their state readable from outside.
 * BuildAuctions loads the tree from content, fills the interface's auction panel and registers a
 * dump that walks manager, auctions and lots. AuctionAt reaches the same auctions by their
 * position in the manager's list.
 */
#include "auctions/auctions_scene.h"

#include "auctions/auction_manager.h"
#include "auctions/auction_screen.h"
#include "core/content_file.h"
#include "core/game_ui.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"

namespace wrenchly {
namespace {

nlohmann::json DumpLot(const AuctionSlot& slot) {
  nlohmann::json broken = nlohmann::json::array();
  for (const BrokenPart& part : slot._auctionCar._brokenParts) broken.push_back(part.showedName);
  return {{"id", slot.id},
          {"car", slot._auctionCar._carName},
          {"startBid", slot._startBid},
          {"bid", slot._curBid},
          {"step", slot._priceStep},
          {"chance", slot._chance},
          {"profit", slot.profit},
          {"sellPrice", slot.sellPrice},
          {"bidders", slot.biddersAmount},
          {"brokenParts", broken}};
}

// "current" is the lot's id, or JSON null when no lot is current, so the key is present either
// way.
nlohmann::json DumpAuction(const Auction& auction) {
  nlohmann::json lots = nlohmann::json::array();
  for (const auto& slot : auction.AuctionSlots()) lots.push_back(DumpLot(*slot));
  const AuctionSlot* current = auction.CurrentSlot();
  return {{"tier", auction.Tier()},
          {"timeLimit", auction.TimeLimit()},
          {"timeLeft", auction.TimeProgress()},
          {"tiers", auction.AdmittedTiers()},
          {"current", current ? nlohmann::json(current->id) : nlohmann::json(nullptr)},
          {"lots", lots}};
}

}  // namespace

// A missing manager counts as an empty list, so every index then ends in the logged error and
// null.
Auction* AuctionAt(engine::World& world, int index) {
  AuctionManager* manager = AuctionManager::Instance(world);
  std::vector<Auction*> auctions = manager ? manager->Auctions() : std::vector<Auction*>{};
  if (index >= 0 && index < static_cast<int>(auctions.size())) return auctions[static_cast<size_t>(index)];
  engine::Log::Errorf("The map has a button for auction {}, which the game does not have", index);
  return nullptr;
}

void BuildAuctions(engine::World& world) {
  (void)engine::ComponentType::Of<AuctionManager>();
  (void)engine::ComponentType::Of<Auction>();
  (void)engine::ComponentType::Of<AuctionScreen>();
  (void)engine::ComponentType::Of<AuctionItem>();
  // Without the content file a bare manager is still created, with none of the auctions the file
  // would describe.
  if (auto description = LoadContentJson("auctions/auctions.json"))
    engine::LoadTree(world, *description, nullptr, "auctions/auctions.json");
  else
    world.CreateObject("Auctions").AddComponent<AuctionManager>();
  GameUi* ui = GameUi::Of(world);
  LoadScreenInto(world, ui ? ui->AuctionScreen() : nullptr, "auctions/auction_screen.json");
  // The callback captures nothing and looks the manager up in the world it is handed, so it holds
  // no pointer that could outlive a world. With no manager it gives an empty array.
  engine::StateDump::Register("auctions", [](engine::World& w) {
    nlohmann::json out = nlohmann::json::array();
    if (AuctionManager* manager = AuctionManager::Instance(w))
      for (const Auction* auction : manager->Auctions()) out.push_back(DumpAuction(*auction));
    return out;
  });
}

}  // namespace wrenchly
