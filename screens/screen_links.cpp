/*
 * Assigns the hooks through which the map and the sale flow reach auctions and the sell screen;
 * ConnectScreens has to run before those hooks are used.
 */
#include "auctions/auction.h"
#include "auctions/auction_manager.h"
#include "auctions/auctions_scene.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "screens/screens_scene.h"
#include "trade/sell_screen.h"

namespace wrenchly {

void ConnectScreens() {
  MapAuctions::choose = [](engine::World& world, int index) {
    if (Auction* auction = AuctionAt(world, index)) AuctionManager::Instance(world)->SetCurrentAuction(auction);
  };
  MapAuctions::followTimer = [](engine::World& world, int index, MapButton& button) {
    // The button itself is the listener, so timer updates reach its label directly.
    if (Auction* auction = AuctionAt(world, index)) auction->TimerUpdated.Add(&button, &MapButton::SetTimerLabel);
  };
  SellScreenHook::init = [](engine::SceneObject& panel, ParkingPlace* place) {
    if (SellScreen* screen = panel.GetComponentInChildren<SellScreen>(true)) screen->Init(place);
  };
}

}  // namespace wrenchly
