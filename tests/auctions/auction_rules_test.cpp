// Auctions on the real content: the lots' economics, the choice of cars, bidding, buying and
// renewing, the new game and the saved record.
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "tests/auctions/auction_game.h"

namespace wrenchly::testing {
namespace {

using AuctionRulesTest = AuctionGameTest;

TEST_F(AuctionRulesTest, ANewGameHasFiveAuctionsOfTiersOneToFiveWithFreshLots) {
  // Checks the new game through the state dump, the same data a script's "dump" command writes.
  nlohmann::json dump = engine::StateDump::Build(world())["auctions"];
  ASSERT_EQ(dump.size(), 5u);
  // Seconds: 1, 3, 6, 12 and 24 hours, by tier.
  const float limits[] = {3600, 10800, 21600, 43200, 86400};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& a = dump[static_cast<size_t>(i)];
    EXPECT_EQ(a["tier"], i + 1);
    EXPECT_EQ(a["timeLimit"], limits[i]);
    // The slack covers the frame SetUp has already stepped, which takes a little off the
    // countdown.
    EXPECT_NEAR(a["timeLeft"].get<float>(), limits[i], 0.1f);
    EXPECT_TRUE(a["current"].is_null());
    const auto tiers = a["tiers"].get<std::vector<int>>();
    EXPECT_NE(std::find(tiers.begin(), tiers.end(), i + 1), tiers.end()) << "the auction's own tier is always admitted";
    ASSERT_EQ(a["lots"].size(), 3u);
    for (size_t id = 0; id < 3; ++id) {
      const nlohmann::json& lot = a["lots"][id];
      EXPECT_EQ(lot["id"], id);
      // The list of admitted tiers starts with the lowest, so its front is the tier the lots are
      // drawn from.
      EXPECT_EQ(model(lot["car"]).Tier(), tiers.front()) << "every lot is of the lowest admitted tier";
      EXPECT_GE(lot["bidders"].get<int>(), 1);
      EXPECT_LE(lot["bidders"].get<int>(), 10);
    }
  }
  // The lots' broken parts live on the lots: the car models stay whole for the customers.
  for (ParametersKeeper* car : game().workshop().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject())) {
      // The argument true takes in inactive objects too, so parts of hidden models are checked as
      // well.
      for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true)) {
        EXPECT_FALSE(part->IsBroken()) << car->CarName << " " << part->gameObject().name();
      }
    }
}

TEST_F(AuctionRulesTest, DuringTheTutorialTheFirstLotHasTwoBrokenSuspensionPartsAndLotsAreNotShuffled) {
  Auction& first = auction(0);
  const AuctionSlot& lot = *first.Slot(0);
  ASSERT_EQ(lot._auctionCar._brokenParts.size(), 2u);
  for (const BrokenPart& part : lot._auctionCar._brokenParts)
    EXPECT_EQ(part.parttype, CarPart::PartType::SuspensionPart);
  // Unshuffled, lot 2 is the first model of the tier in scene order.
  const int tier = first.AdmittedTiers().front();
  for (ParametersKeeper* car : game().workshop().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject()) && car->Tier() == tier) {
      // Only the first model that fits is compared, hence the break after it.
      EXPECT_EQ(first.Slot(2)->_auctionCar._carName, car->CarName);
      break;
    }
  EXPECT_GE(auction(1).Slot(0)->_auctionCar._brokenParts.size(), 5u) << "only the tutorial's first car is made easy";
}

TEST_F(AuctionRulesTest, ALotOfTheExampleAndItsFirstBid) {
  StopTutorial();
  // Start bid: 10000 - 3000 / 2 = 8500. Chance: 8500 / 10000 = 0.85. Profit is the sell price less
  // the bid and the parts: 12700 - 8500 - 3000 = 1200, which is the labour.
  AuctionSlot& lot = MadeLot(auction(0), 10000, 3000, 1200);
  EXPECT_EQ(lot._startBid, 8500);
  EXPECT_EQ(lot._priceStep, 500);
  EXPECT_FLOAT_EQ(lot._chance, 0.85f);
  EXPECT_EQ(lot.sellPrice, 12700);
  EXPECT_EQ(lot.profit, 1200);

  StaticData::SetGold(10000);
  int refreshed = 0;
  lot.OnBid([&](AuctionSlot& s) {
    EXPECT_EQ(&s, &lot);
    ++refreshed;
  });
  EXPECT_EQ(refreshed, 1);
  // The bid paid is the one shown before the click: 10000 - 8500 = 1500. Only then does it rise by
  // the step to 9000, which lifts the chance to 0.9 and cuts the profit to 12700 - 9000 - 3000 =
  // 700.
  EXPECT_EQ(StaticData::Gold(), 1500) << "the bid is paid at once";
  EXPECT_FLOAT_EQ(lot._curBid, 9000);
  EXPECT_FLOAT_EQ(lot._chance, 0.9f);
  EXPECT_EQ(lot.profit, 700);
  EXPECT_EQ(auction(0).CurrentSlot(), &lot);
  // The dump gives the current lot by its id, and null while no lot has been bid on.
  EXPECT_EQ(engine::StateDump::Build(world())["auctions"][0]["current"], 0);
}

TEST_F(AuctionRulesTest, TheStartBidNeverFallsBelowATenthOfThePrice) {
  AuctionSlot& lot = MadeLot(auction(0), 10000, 19000, 100);  // 10000 - 19000/2 = 500
  // The floor is 10000 / 10 = 1000, and the chance follows the raised bid: 1000 / 10000 = 0.1.
  EXPECT_EQ(lot._startBid, 1000);
  EXPECT_FLOAT_EQ(lot._chance, 0.1f);
}

TEST_F(AuctionRulesTest, TheChanceStaysWithinATenthAndNineTenths) {
  struct Case { int price, parts; float chance; };
  // Parts of 16000 give a bid of 2000 and a chance of 0.2. Parts of 0 and 1000 would give 1.0 and
  // 0.95 and are held at 0.9. The last row has a price of 0, where bid over price is 0 / 0, and
  // must still give 0.1.
  const Case cases[] = {{10000, 19000, 0.1f}, {10000, 16000, 0.2f}, {10000, 3000, 0.85f},
                        {10000, 0, 0.9f},     {10000, 1000, 0.9f},  {0, 0, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    EXPECT_FLOAT_EQ(MadeLot(auction(0), c.price, c.parts, 0)._chance, c.chance);
  }
  // However many bids go in, the chance stops at 0.9.
  StaticData::SetGold(1000000);
  // Starts at (10000 - 4000 / 2) / 10000 = 0.8, so the six bids have to run into the upper limit.
  AuctionSlot& lot = MadeLot(auction(0), 10000, 4000, 0);
  for (int i = 0; i < 6; ++i) {
    lot.OnBid(nullptr);
    EXPECT_GE(lot._chance, 0.1f);
    EXPECT_LE(lot._chance, 0.9f);
  }
  EXPECT_FLOAT_EQ(lot._chance, 0.9f);
}

TEST_F(AuctionRulesTest, LotZeroIsACarPricedNearTheMoney) {
  ParametersKeeper& sputnik = model("Sputnik");
  ParametersKeeper& kolkhoznik = model("Kolkhoznik");
  const std::vector<ParametersKeeper*> tier1 = {&sputnik, &kolkhoznik};
  struct Case { int money, sputnikPrice; bool near; };
  // Below 2500 money the threshold is 500, from 2500 on a fifth of the money; equal passes.
  const Case cases[] = {{1000, 1500, true}, {1000, 1501, false}, {10000, 12000, true}, {10000, 12001, false},
                        {10000, 8000, true}, {2499, 2999, true}, {2500, 3001, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.money << " " << c.sputnikPrice);
    sputnik.SetBasePrice(c.sputnikPrice);
    // Too dear to be near in any row, so the answer turns on the other car alone.
    kolkhoznik.SetBasePrice(100000);
    std::vector<ParametersKeeper*> near = Auction::NearMoney(tier1, c.money);
    if (c.near)
      EXPECT_EQ(near, std::vector<ParametersKeeper*>{&sputnik});
    else
      EXPECT_EQ(near, tier1) << "none near: every car of the tier";
  }
}

TEST_F(AuctionRulesTest, LotOneWithNoPriceCeilingIsTheCheapestCarUnderHalfTheMoney) {
  // With Smax at 0 there is no price ceiling, the case the first calls below pass as their last
  // argument.
  ASSERT_EQ(StaticData::Smax(), 0);
  ParametersKeeper& sputnik = model("Sputnik");  // 4800
  ParametersKeeper& kolkhoznik = model("Kolkhoznik");  // 5600
  // The dearer car comes first, so taking simply the first one that fits would fail the next
  // check.
  const std::vector<ParametersKeeper*> tier1 = {&kolkhoznik, &sputnik};
  EXPECT_EQ(Auction::Affordable(tier1, 12000, 0), &sputnik);
  // Half of 9601 is 4800.5, just over the price of 4800. Half of 9600 is 4800 exactly and no
  // longer enough: the comparison is strict, and the half must not be cut to a whole number.
  EXPECT_EQ(Auction::Affordable(tier1, 9601, 0), &sputnik);
  EXPECT_EQ(Auction::Affordable(tier1, 9600, 0), &kolkhoznik) << "none under half the money: the dearest";
  EXPECT_TRUE(log.Contains("No affordable car among 2 candidates"));
  // With a ceiling, a car just above it qualifies.
  EXPECT_EQ(Auction::Affordable(tier1, 0, 5000), &kolkhoznik);
}

TEST_F(AuctionRulesTest, ABidNeedsAFreeParkingPlaceAndTheMoneyForIt) {
  StopTutorial();
  AuctionSlot& lot = MadeLot(auction(0), 10000, 3000, 1200);
  // One short of the start bid of 8500.
  StaticData::SetGold(8499);
  lot.OnBid(nullptr);
  EXPECT_EQ(StaticData::Gold(), 8499) << "a bid the money does not cover is refused";
  EXPECT_FLOAT_EQ(lot._curBid, 8500);
  EXPECT_TRUE(IsShown(game().gui().NoMoneyPopup()));
  EXPECT_EQ(auction(0).CurrentSlot(), nullptr);
  SetShown(game().gui().NoMoneyPopup(), false);

  // Enough for the bid, so the refusal below can only come from the full parking.
  StaticData::SetGold(20000);
  FillParking();
  // A failed ASSERT inside FillParking leaves only that helper, so the test has to stop itself.
  if (HasFatalFailure()) return;
  // Read after the places are filled, so that only the bid itself can make a difference.
  const int money = StaticData::Gold();
  lot.OnBid(nullptr);
  EXPECT_EQ(StaticData::Gold(), money) << "nothing is charged without a free place";
  EXPECT_FLOAT_EQ(lot._curBid, 8500);
  EXPECT_TRUE(IsShown(&game().gui().NoParkingPlacePopupComponent()->gameObject()));
}

TEST_F(AuctionRulesTest, AWonCarArrivesInTheFirstFreePlaceAsAnAuctionCarWithItsPartsBroken) {
  // The tutorial's buy always wins the first lot.
  Auction& a = auction(0);
  StaticData::SetGold(100000);
  game().board().ToParking(&game().order(OrderType::Simple));  // place 0 is taken
  AuctionSlot& lot = *a.Slot(0);
  // OnBuy replaces the auction's lots. This share keeps the old one alive, so the reference stays
  // valid for the checks below and no new lot can be given its address.
  const std::shared_ptr<AuctionSlot> keep = a.AuctionSlots()[0];
  lot.OnBid(nullptr);
  // Measured, not written out, because the lot is one the game made and its price is not fixed
  // here.
  const int paid = 100000 - StaticData::Gold();
  a.OnBuy();
  ParkingPlace& place = game().place(1);
  ASSERT_NE(place.CarForOrder(), nullptr);
  EXPECT_EQ(place.CarForOrder()->CarName, lot._auctionCar._carName);
  EXPECT_TRUE(IsCarCopy(place.CarForOrder()->gameObject()));
  EXPECT_TRUE(place.IsAuctionOrder());
  EXPECT_TRUE(place.Initialized());
  EXPECT_EQ(place.Status(), OrderStatus::BROKEN);
  EXPECT_EQ(place.SellPrice(), lot.sellPrice);
  EXPECT_EQ(place.SparePartsCost(), lot.GetBrokenPrices(false));
  // GetBrokenPrices(true) is parts and labour together and (false) the parts alone, so the
  // difference is the labour.
  EXPECT_EQ(place.WorksCost(), lot.GetBrokenPrices(true) - lot.GetBrokenPrices(false));
  // The car may have more broken parts than the lot lists, but not fewer; the symptom list has one
  // line for each.
  ASSERT_GE(place.BrokenParts().size(), lot._auctionCar._brokenParts.size());
  EXPECT_EQ(place.BreakingList().size(), place.BrokenParts().size());
  for (const auto& part : place.BrokenParts()) EXPECT_TRUE(part->IsBroken());
  for (const BrokenPart& bp : lot._auctionCar._brokenParts) {
    bool marked = false;
    // Kind and location are enough to find a part here, since the tutorial's first lot has only
    // suspension parts.
    for (const auto& part : place.BrokenParts())
      marked |= part->suspensionparttype == bp.suspensionparttype && part->location == bp.location;
    EXPECT_TRUE(marked) << bp.showedName;
  }
  EXPECT_EQ(StaticData::Gold(), 100000 - paid) << "buying costs nothing beyond the bids";
  // The auction has renewed itself: new lots, a full countdown, no lot bid on.
  EXPECT_NE(a.Slot(0), &lot);
  EXPECT_EQ(a.CurrentSlot(), nullptr);
  EXPECT_FLOAT_EQ(a.TimeProgress(), 3600);
  // The car has no countdown.
  StepSeconds(2);
  EXPECT_TRUE(place.Initialized());
  EXPECT_EQ(place.CarForOrder()->CarName, lot._auctionCar._carName);
}

TEST_F(AuctionRulesTest, ALostLotRefundsNothingAndRenewsTheAuction) {
  // Needed because the tutorial's first buy wins whatever the chance is.
  StopTutorial();
  Auction& a = auction(2);
  AuctionSlot& lot = MadeLot(a, 10000, 3000, 1200);
  StaticData::SetGold(9000);
  lot.OnBid(nullptr);
  lot._chance = 0;  // no draw is below 0
  a.OnBuy();
  // 9000 - 8500 = 500: the bid stays spent although the car is lost.
  EXPECT_EQ(StaticData::Gold(), 500);
  // The first place is still free, so no car was delivered.
  EXPECT_EQ(game().parking().GetFreeSlot(), 0);
  EXPECT_NE(a.Slot(0), &lot);
  EXPECT_FLOAT_EQ(a.TimeProgress(), 21600);
}

TEST_F(AuctionRulesTest, TheCountdownRunsWithScaledTimeAndStopsAtZeroWithTheLotsOpen) {
  Auction& a = auction(0);
  float seen = -1;
  a.TimerUpdated.Add([&](float t) { seen = t; });
  StepSeconds(2);
  EXPECT_NEAR(a.TimeProgress(), 3598, 0.1f);
  // Listeners get the time left, the same value TimeProgress returns, not the time gone by.
  EXPECT_FLOAT_EQ(seen, a.TimeProgress());
  world().time().timeScale = 0;
  Step(30);
  EXPECT_NEAR(a.TimeProgress(), 3598, 0.1f) << "a paused game stops the countdown";
  world().time().timeScale = 1;
  // Less than the three frames below take, so a countdown without a stop at 0 would go negative.
  a.SetTimeProgress(0.01f);
  Step(3);
  EXPECT_FLOAT_EQ(a.TimeProgress(), 0);
  EXPECT_EQ(a.AuctionSlots().size(), 3u) << "at 0 the lots stay until a buy";
}

TEST_F(AuctionRulesTest, AnAuctionComesBackFromItsSavedRecord) {
  Auction& a = auction(3);
  a.SetTimeProgress(1234.5f);
  // Copies the auction as it is now; the renewal below must not reach into the record.
  const SaveAuc record(a);
  EXPECT_EQ(record._tier, 4);
  ASSERT_EQ(record._auctionSlots.size(), 3u);
  EXPECT_TRUE(record._auctionSlots[0]._auctionCar._showedName.empty());
  nlohmann::json before = engine::StateDump::Build(world())["auctions"][3];

  // Replaces the lots and restarts the countdown, so a match afterwards can only come from the
  // record.
  a.CreateAuc();
  // Records go to auctions by position, so the fourth one restores auction 3. There are six for
  // five auctions: a surplus record must not upset the loading.
  manager().Init(std::vector<SaveAuc>{SaveAuc(auction(0)), SaveAuc(auction(1)), SaveAuc(auction(2)), record,
                                      SaveAuc(auction(4)), record});
  nlohmann::json after = engine::StateDump::Build(world())["auctions"][3];
  EXPECT_EQ(after["lots"], before["lots"]);
  // No frame is stepped after the time is set, so it must come back exactly.
  EXPECT_FLOAT_EQ(after["timeLeft"].get<float>(), 1234.5f);
  // A restored lot must be tied to live objects again: the auction that holds it and the sprite of
  // the model its car name refers to.
  EXPECT_EQ(a.Slot(0)->owner, &a);
  EXPECT_EQ(a.Slot(0)->_auctionCar._carSprite, model(a.Slot(0)->_auctionCar._carName).carSprite);
  EXPECT_TRUE(log.Contains("LOAD AUCTIONS"));
}

}  // namespace
}  // namespace wrenchly::testing
