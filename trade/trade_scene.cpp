/*
 * Loads the sell screen's layout into the node the interface keeps for it, then registers a dump
 * section that looks the screen up afresh on each dump, so no pointer to it is held.
 */
#include "trade/trade_scene.h"

#include "car/parameters_keeper.h"
#include "core/content_file.h"
#include "core/game_ui.h"
#include "engine/core/state_dump.h"
#include "parking/parking_place.h"
#include "trade/sell_screen.h"

namespace wrenchly {

void BuildSellScreen(engine::World& world) {
  (void)engine::ComponentType::Of<SellScreen>();
  GameUi* ui = GameUi::Of(world);
  LoadScreenInto(world, ui ? ui->SellScreen() : nullptr, "auctions/sell_screen.json");
  engine::StateDump::Register("sell", [](engine::World& w) {
    SellScreen* screen = FindSellScreen(w);
    // Prices are asked for only when the screen has a place with a car for order; otherwise all
    // three are null, while "shown" is still reported.
    const bool ready = screen && screen->Place() && screen->Place()->CarForOrder();
    auto price = [&](SellScreen::SellType type) { return ready ? nlohmann::json(screen->GetReward(type)) : nlohmann::json(nullptr); };
    return nlohmann::json{{"shown", screen && screen->gameObject().activeInHierarchy()},
                          {"ebay", price(SellScreen::SellType::Ebay)},
                          {"quick", price(SellScreen::SellType::Quick)},
                          {"dealer", price(SellScreen::SellType::Dealer)}};
  });
}

}  // namespace wrenchly
