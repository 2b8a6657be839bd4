#include "auctions/auctions_scene.h"

#include "auctions/auction_manager.h"
#include "auctions/auction_screen.h"
#include "core/content_file.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "trade/sell_screen.h"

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

// The screen's content goes under the panel the screen manager switches, so showing that panel
// shows the screen.
void LoadScreenInto(engine::World& world, engine::SceneObject* panel, const char* file) {
  auto description = LoadContentJson(file);
  if (!description) return;
  if (!panel) engine::Log::Errorf("The interface has no panel for {}; it is built on its own", file);
  engine::LoadTree(world, *description, panel, file);
}

Auction* AuctionAt(engine::World& world, int index) {
  AuctionManager* manager = AuctionManager::Instance(world);
  std::vector<Auction*> auctions = manager ? manager->Auctions() : std::vector<Auction*>{};
  if (index >= 0 && index < static_cast<int>(auctions.size())) return auctions[static_cast<size_t>(index)];
  engine::Log::Errorf("The map has a button for auction {}, which the game does not have", index);
  return nullptr;
}

// The map's auction buttons open and follow the auctions; the parking card and the task list
// open the sell screen.
void ConnectInterface() {
  MapAuctions::choose = [](engine::World& world, int index) {
    if (Auction* auction = AuctionAt(world, index)) AuctionManager::Instance(world)->SetCurrentAuction(auction);
  };
  MapAuctions::followTimer = [](engine::World& world, int index, MapButton& button) {
    if (Auction* auction = AuctionAt(world, index)) auction->TimerUpdated.Add(&button, &MapButton::SetTimerLabel);
  };
  SellScreenHook::init = [](engine::SceneObject& panel, ParkingPlace* place) {
    if (SellScreen* screen = panel.GetComponentInChildren<SellScreen>(true)) screen->Init(place);
  };
}

}  // namespace

void BuildAuctions(engine::World& world) {
  (void)engine::ComponentType::Of<AuctionManager>();
  (void)engine::ComponentType::Of<Auction>();
  (void)engine::ComponentType::Of<AuctionScreen>();
  (void)engine::ComponentType::Of<AuctionItem>();
  (void)engine::ComponentType::Of<SellScreen>();
  if (auto description = LoadContentJson("auctions/auctions.json"))
    engine::LoadTree(world, *description, nullptr, "auctions/auctions.json");
  else
    world.CreateObject("Auctions").AddComponent<AuctionManager>();
  GuiManager* gui = GuiManager::Instance(world);
  ConnectInterface();
  LoadScreenInto(world, gui ? gui->AuctionScreen() : nullptr, "auctions/auction_screen.json");
  LoadScreenInto(world, gui ? gui->SellScreen() : nullptr, "auctions/sell_screen.json");
  engine::StateDump::Register("sell", [](engine::World& w) {
    SellScreen* screen = FindSellScreen(w);
    const bool ready = screen && screen->Place() && screen->Place()->CarForOrder();
    auto price = [&](SellScreen::SellType type) { return ready ? nlohmann::json(screen->GetReward(type)) : nlohmann::json(nullptr); };
    return nlohmann::json{{"shown", screen && screen->gameObject().activeInHierarchy()},
                          {"ebay", price(SellScreen::SellType::Ebay)},
                          {"quick", price(SellScreen::SellType::Quick)},
                          {"dealer", price(SellScreen::SellType::Dealer)}};
  });
  engine::StateDump::Register("auctions", [](engine::World& w) {
    nlohmann::json out = nlohmann::json::array();
    if (AuctionManager* manager = AuctionManager::Instance(w))
      for (const Auction* auction : manager->Auctions()) out.push_back(DumpAuction(*auction));
    return out;
  });
}

}  // namespace wrenchly
