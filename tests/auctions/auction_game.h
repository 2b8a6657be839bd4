#pragma once
// The real game for the auction tests: the auction manager, the car models by tier, lots made
// to measure, and the auction screen opened the way the map opens it.
#include <memory>

#include "auctions/auction_manager.h"
#include "auctions/auction_screen.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {

class AuctionGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();  // the start of the run: a new game with the tutorial
  }
  Game game() { return Game{world()}; }
  AuctionManager& manager() { return *AuctionManager::Instance(world()); }
  Auction& auction(size_t i) { return *manager().Auctions().at(i); }
  void StopTutorial() { TutorialManager1::Instance(world())->TutorStarted = false; }
  ParametersKeeper& model(const std::string& name) {
    return *FindCarTemplate(*game().workshop().CarsContainer, name);
  }
  // A lot for `carPrice` whose broken parts cost `parts` and `work` in all, as lot 0 of `a`.
  AuctionSlot& MadeLot(Auction& a, int carPrice, int parts, int work, const char* car = "Sputnik") {
    AuctionCar lotCar;
    lotCar._carName = car;
    lotCar._showedCarName = model(car).ShowedName;
    lotCar._carPrice = carPrice;
    BrokenPart brakes;
    brakes.showedName = "Brake disk";
    brakes.parttype = CarPart::PartType::SuspensionPart;
    brakes.suspensionparttype = CarPart::SuspensionPartType::BrakeDisk;
    brakes._price = parts;
    brakes._workPrice = work;
    lotCar._brokenParts = {brakes};
    auto slots = a.AuctionSlots();
    slots.at(0) = std::make_shared<AuctionSlot>(std::move(lotCar), a, 0);
    a.SetAuctionSlots(slots);
    return *a.Slot(0);
  }
  // With money to spare, wins a lot made by MadeLot (the tutorial's first buy always wins); the
  // car stands broken in the first place.
  ParkingPlace& WinMadeLot(int carPrice, int parts, int work) {
    StaticData::SetGold(50000);
    Auction& a = auction(0);
    MadeLot(a, carPrice, parts, work);
    a.Slot(0)->OnBid(nullptr);
    a.OnBuy();
    return game().place(0);
  }
  // The map's way in: the auction becomes the current one and its screen is shown.
  AuctionScreen& Open(Auction& a) {
    manager().SetCurrentAuction(&a);
    game().gui().ShowScreen(ScreenType::AuctionScreen);
    Step();
    return *FindAuctionScreen(world());
  }
  // Both bought places hold a car.
  void FillParking() {
    for (ParkingPlace* place : game().parking().ParkingSlots())
      if (place->Bought() && !place->CarForOrder()) game().board().ToParking(&game().order(OrderType::Simple));
    ASSERT_EQ(game().parking().GetFreeSlot(), -1);
  }
};

}  // namespace wrenchly::testing
