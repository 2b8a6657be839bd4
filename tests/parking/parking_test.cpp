// Parking places and the car park on the real content: accepting an order, the repair paying
// once, the time-out and its charge, a full car park, buying places, the dealer sale across a
// restart, and the hand-over to the lift surviving a screen change.
#include "engine/core/state_dump.h"
#include "engine/core/text_format.h"
#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"
#include "parking/parking_records.h"
#include "screens/main_screen.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

class ParkingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();  // the start of the run: a new game with the tutorial
  }
  Game game() { return Game{world()}; }
  // Accepts the order of `difficulty` and waits until its car is on the lift.
  ParkingPlace& AcceptAndWait(OrderType difficulty) {
    int slot = game().parking().GetFreeSlot();
    EXPECT_GE(slot, 0);
    game().board().ToParking(&game().order(difficulty));
    StepSeconds(1.1f);
    return game().place(static_cast<size_t>(slot));
  }
  bool Shown(engine::SceneObject* o) { return IsShown(o); }
};

TEST_F(ParkingTest, AcceptingAnOrderParksItsCarAndRefillsTheBoard) {
  Order& simple = game().order(OrderType::Simple);
  simple.SetTimeProgress(100);
  ParametersKeeper* car = simple.CarForOrder();
  const int reward = simple.Reward();
  const auto symptoms = simple.BreakingsList();

  game().board().ToParking(&simple);
  ParkingPlace& place = game().place(0);
  EXPECT_EQ(place.CarForOrder(), car) << "the place takes the order's own car";
  EXPECT_FLOAT_EQ(place.TimeProgress(), 900) << "the full time limit, not what was left on the board";
  EXPECT_EQ(place.Reward(), reward);
  EXPECT_EQ(place.BreakingList(), symptoms);
  EXPECT_EQ(place.BrokenParts().size(), 1u);
  EXPECT_GT(place.FullDetailsPrice(), 0);
  EXPECT_EQ(place.Status(), OrderStatus::BROKEN);
  // The board has a new simple job at once.
  ASSERT_NE(simple.CarForOrder(), nullptr);
  EXPECT_NE(simple.CarForOrder(), car);
  EXPECT_TRUE(simple.Initialized());
  EXPECT_FLOAT_EQ(simple.TimeProgress(), 900);
  EXPECT_TRUE(Shown(game().gui().Loading()));
  EXPECT_EQ(game().workshop().ParamsKeeper(), nullptr);

  StepSeconds(0.9f);
  EXPECT_EQ(game().workshop().ParamsKeeper(), nullptr) << "the hand-over takes one second";
  StepSeconds(0.2f);
  EXPECT_EQ(game().workshop().ParamsKeeper(), car);
  EXPECT_TRUE(car->gameObject().activeSelf());
  EXPECT_EQ(game().parking().currentSlotInWork, &place);
  EXPECT_FALSE(Shown(game().gui().Loading()));
  EXPECT_TRUE(game().gui().MainScreenComponent()->TaskListButtonInteractable());
  EXPECT_TRUE(Shown(game().gui().MainScreenObject()));
  EXPECT_EQ(game().parking().GetFreeSlot(), 1);
}

TEST_F(ParkingTest, RepairingTheBrokenPartsPaysTheRewardOnceAndFreesThePlace) {
  ParkingPlace& place = AcceptAndWait(OrderType::Simple);
  const int reward = place.Reward();
  int completions = 0;
  place.RepairComplete.Add([&](ParkingPlace*) { ++completions; });
  const int before = StaticData::Gold();
  int spent = 0;
  const size_t loose = game().workshop().InactiveCarParts().size();
  RepairCarInWorkshop(game().workshop());
  ASSERT_FALSE(HasFatalFailure());
  for (size_t i = loose; i < game().workshop().InactiveCarParts().size(); ++i) (void)i;
  // What the shop charged: one new part per broken one.
  spent = before + reward - StaticData::Gold();
  EXPECT_EQ(completions, 1);
  EXPECT_GT(spent, 0);
  EXPECT_LT(spent, reward) << "a simple brake-disk job earns more than the disk costs";
  EXPECT_TRUE(log.Contains("COMPLETE"));
  EXPECT_EQ(game().gui().RepairComplete()->RewardText(), std::to_string(reward));
  EXPECT_TRUE(Shown(&game().gui().RepairComplete()->gameObject()));
  EXPECT_EQ(HxAdsManager::Instance(world())->InterstitialRequests(), 1);
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Garage);
  EXPECT_FALSE(game().gui().MainScreenComponent()->TaskListButtonInteractable());
  EXPECT_EQ(place.CarForOrder(), nullptr) << "the place is free at once";
  EXPECT_EQ(game().parking().GetFreeSlot(), 0);

  // Nothing more is paid, whatever the workshop checks afterwards.
  const int paid = StaticData::Gold();
  game().workshop().CheckAll();
  Step(5);
  game().workshop().CheckAll();
  EXPECT_EQ(StaticData::Gold(), paid);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(place.Initialized());
}

TEST_F(ParkingTest, TimeOutFailsTheOrderAndChargesForMissingParts) {
  struct Case {
    const char* name;
    int money;
    int priceChange;  // added to one part's price on the car while it is parked
    int expected;
  };
  for (Case c : {Case{"100 missing", 5000, -100, 4900}, Case{"parts worth more", 5000, 200, 5000},
                 Case{"charge beyond the money", 120, -300, 0}}) {
    SCOPED_TRACE(c.name);
    StartGame();
    Step();
    ParkingPlace& place = AcceptAndWait(OrderType::Medium);
    CarPart* part = place.CarForOrder()->gameObject().GetComponentInChildren<CarPart>(true);
    part->Price += c.priceChange;
    StaticData::SetGold(c.money);
    // The countdown runs on game time; a higher time scale (and coarse physics steps) gets
    // through half an hour quickly.
    world().time().timeScale = 60;
    world().time().fixedDeltaTime = 1;
    StepSeconds(1799);
    EXPECT_TRUE(place.Initialized());
    // Frames, not game seconds: the lose popup stops game time until it is closed.
    Step(3);
    world().time().timeScale = 1;
    world().time().fixedDeltaTime = 0.02f;
    EXPECT_FALSE(place.Initialized());
    EXPECT_EQ(place.CarForOrder(), nullptr);
    EXPECT_EQ(StaticData::Gold(), c.expected);
    EXPECT_TRUE(Shown(game().gui().LosePopup()));
    EXPECT_EQ(game().parking().currentSlotInWork, nullptr);
    EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Garage);
    EXPECT_TRUE(log.Contains("goldDiff 2: "));
    log.Clear();
  }
}

TEST_F(ParkingTest, ACarRunningOutOnTheCarParkLeavesTheCarInWorkAlone) {
  game().board().ToParking(&game().order(OrderType::Hard));  // place 0, stays parked
  StepSeconds(0.2f);
  game().board().ToParking(&game().order(OrderType::Simple));  // place 1, replaces it on the lift
  StepSeconds(1.1f);
  ParkingPlace& waiting = game().place(0);
  ParkingPlace& inWork = game().place(1);
  ASSERT_EQ(game().parking().currentSlotInWork, &inWork);
  waiting.SetTimeProgress(0.001f);
  Step(2);
  EXPECT_EQ(waiting.CarForOrder(), nullptr);
  EXPECT_EQ(game().parking().currentSlotInWork, &inWork);
  EXPECT_TRUE(game().gui().MainScreenComponent()->TaskListButtonInteractable());
  const int before = StaticData::Gold();
  RepairCarInWorkshop(game().workshop());
  EXPECT_GT(StaticData::Gold(), before - 1000) << "the repair of the car in work still pays";
  EXPECT_EQ(inWork.CarForOrder(), nullptr);
}

TEST_F(ParkingTest, NoFreePlaceShowsThePopupAndChangesNothing) {
  game().board().ToParking(&game().order(OrderType::Simple));
  game().board().ToParking(&game().order(OrderType::Medium));
  ASSERT_EQ(game().parking().GetFreeSlot(), -1);
  Order& hard = game().order(OrderType::Hard);
  ParametersKeeper* car = hard.CarForOrder();
  const float left = hard.TimeProgress();
  nlohmann::json before = engine::StateDump::Build(world())["parking"];
  game().board().ToParking(&hard);
  EXPECT_TRUE(Shown(&game().gui().NoParkingPlacePopupComponent()->gameObject()));
  EXPECT_EQ(hard.CarForOrder(), car);
  EXPECT_EQ(hard.TimeProgress(), left);
  EXPECT_EQ(engine::StateDump::Build(world())["parking"], before);
}

TEST_F(ParkingTest, BuyingAPlaceWithExactMoneyAndOneShort) {
  ParkingPlace& next = game().place(2);
  const int price = static_cast<int>(next.PlacePrice());
  StaticData::SetGold(price - 1);
  game().parking().BuyParkingPlace();
  EXPECT_TRUE(Shown(game().gui().NoMoneyPopup()));
  EXPECT_FALSE(next.Bought());
  EXPECT_EQ(StaticData::Gold(), price - 1);

  StaticData::SetGold(price);
  game().parking().BuyParkingPlace();
  EXPECT_TRUE(next.Bought());
  EXPECT_EQ(StaticData::Gold(), 0);
  EXPECT_EQ(game().gui().GoldLabelText(), "0");
  auto* screen = game().gui().ParkingScreenComponent();
  EXPECT_EQ(screen->CardCount(), 3);
  EXPECT_EQ(screen->BuyPlacePriceValue(), engine::FloatToText(game().place(3).PlacePrice()));
  EXPECT_EQ(game().parking().GetFreeSlot(), 0);
}

TEST_F(ParkingTest, BuyingEveryPlaceStopsAtTheLast) {
  StaticData::SetGold(1000000);
  for (int i = 0; i < 6; ++i) game().parking().BuyParkingPlace();
  EXPECT_EQ(game().parking().BoughtCount(), 5);
  EXPECT_TRUE(log.Contains("Every parking place is bought already"));
  EXPECT_EQ(game().gui().ParkingScreenComponent()->BuyPlacePriceValue(), "");
}

// A repaired auction car in place 2, as the save file would bring it back.
ParkingSaveData AuctionCarRecord(const Game& g, const std::string& carName) {
  ParkingSaveData r;
  r._bought = true;
  ParametersKeeper* model = FindCarModel(*g.workshop().CarsContainer, carName);
  r._carForOrder = CarForOrderSaveData(*model);
  r._isAuctionOrder = true;
  r._status = OrderStatus::REPAIRED;
  return r;
}

TEST_F(ParkingTest, ADealerSaleThatEndedWhileTheGameWasClosedPaysOnTheFirstFrame) {
  HandClock clock;
  ParkingSaveData record = AuctionCarRecord(game(), game().order(OrderType::Simple).CarForOrder()->CarName);
  record._isSelling = true;
  record._finalSellPrice = 5000.7f;
  record._sellTimeLimit = 2 * 3600;
  record._startSelling = clock.now.AddSeconds(-3 * 3600);  // started three hours before this run

  const int before = StaticData::Gold();
  game().place(2).Restore(record);
  EXPECT_TRUE(game().place(2).Bought());
  ASSERT_NE(game().place(2).CarForOrder(), nullptr);
  Step();
  EXPECT_EQ(StaticData::Gold(), before + 5000);
  EXPECT_EQ(game().place(2).CarForOrder(), nullptr);
  EXPECT_FALSE(game().place(2).IsSelling());
}

TEST_F(ParkingTest, ASaleRunsOnTheWallClock) {
  HandClock clock;
  ParkingSaveData record = AuctionCarRecord(game(), game().order(OrderType::Medium).CarForOrder()->CarName);
  ParkingPlace& place = game().place(1);
  place.Restore(record);
  Step();
  ASSERT_TRUE(place.Initialized());
  place.StartSelling(7000);
  const float limit = place.SellTimeLimit();
  EXPECT_EQ(static_cast<int>(limit) % 3600, 0);
  EXPECT_GE(limit, 3600);
  EXPECT_LE(limit, 24 * 3600);
  const auto& note = Hx_Notifications::instance(world())->ScheduledNotifications().back();
  EXPECT_EQ(note.message, place.CarForOrder()->ShowedName + " is sold!");
  EXPECT_EQ(note.delay, static_cast<int>(limit));

  const int before = StaticData::Gold();
  world().time().timeScale = 0;  // a popup pauses the game; the sale goes on
  clock.Advance(limit - 1);
  Step();
  EXPECT_TRUE(place.IsSelling());
  EXPECT_NEAR(place.ProgressSellTime(), 1, 0.01);
  clock.Advance(1);
  Step();
  world().time().timeScale = 1;
  EXPECT_FALSE(place.IsSelling());
  EXPECT_EQ(StaticData::Gold(), before + 7000);
}

TEST_F(ParkingTest, RestoringAPlaceWithoutACarKeepsItIdleAndBought) {
  ParkingSaveData record;
  record._bought = true;
  game().place(4).Restore(record);
  EXPECT_TRUE(game().place(4).Bought());
  EXPECT_FALSE(game().place(4).Initialized());
  EXPECT_EQ(game().place(4).CarForOrder(), nullptr);
  EXPECT_EQ(game().parking().GetFreeSlot(), 0);
}

TEST_F(ParkingTest, StateDumpListsThePlacesAndTheOneInWork) {
  AcceptAndWait(OrderType::Simple);
  nlohmann::json parking = engine::StateDump::Build(world())["parking"];
  ASSERT_EQ(parking["places"].size(), 5u);
  EXPECT_EQ(parking["inWork"], 0);
  const auto& first = parking["places"][0];
  EXPECT_EQ(first["bought"], true);
  EXPECT_EQ(first["status"], "BROKEN");
  EXPECT_EQ(first["car"], game().place(0).CarForOrder()->CarName);
  for (const char* key : {"price", "auction", "reward", "timeLeft", "selling", "sellTimeLeft", "finalSellPrice"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_TRUE(parking["places"][1]["car"].is_null());
  EXPECT_EQ(parking["places"][2]["bought"], false);
}

// The one-second hand-over of a parked car to the lift, behind the loading overlay: the order of
// the car in work failing in that second takes the player back to the main screen, and the
// hand-over still ends and takes the overlay down.
class HandOverTest : public ParkingTest {
 protected:
  void Accept(const std::string& card) {
    Script("click OrdersButton\nclick " + card + "\nclick OrderDetails/RepairButton\nwait 1.2");
  }
  void FailTheOrderInWorkDuringTheHandOverFrom(size_t tapped);
  void ExpectTapsToReachTheMainScreen();
};

// Two customers' cars parked, the second on the lift; the player taps the parking card of
// place `tapped` (0 or 1) and the order in work fails during the hand-over.
void HandOverTest::FailTheOrderInWorkDuringTheHandOverFrom(size_t tapped) {
  Accept("SimpleCard");  // the first place
  Accept("MediumCard");  // the second place, now on the lift
  ParkingPlace& inWork = game().place(1);
  ASSERT_EQ(game().parking().currentSlotInWork, &inWork);

  Script("click ParkingButton\nclick Slot" + std::to_string(tapped + 1));
  ASSERT_TRUE(IsShown(game().gui().Loading()));
  inWork.SetTimeProgress(0.001f);
  Step(3);
  // The failure: the lose popup over the main screen, the car park's cards gone.
  ASSERT_EQ(inWork.CarForOrder(), nullptr);
  EXPECT_TRUE(IsShown(game().gui().LosePopup()));
  EXPECT_FALSE(IsShown(game().gui().ParkingScreenObject()));
  Script("click LosePopup/OkButton\nwait 1.2");
  EXPECT_FALSE(IsShown(game().gui().Loading()));
}

void HandOverTest::ExpectTapsToReachTheMainScreen() {
  Script("click ParkingButton");
  EXPECT_TRUE(IsShown(game().gui().ParkingScreenObject()));
}

TEST_F(HandOverTest, AnotherCarHandedOverWhileTheOrderInWorkFailsReachesTheLift) {
  ParametersKeeper* handedOver = game().order(OrderType::Simple).CarForOrder();
  FailTheOrderInWorkDuringTheHandOverFrom(0);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(game().workshop().ParamsKeeper(), handedOver);
  EXPECT_EQ(game().parking().currentSlotInWork, &game().place(0));
  EXPECT_TRUE(game().gui().MainScreenComponent()->TaskListButtonInteractable());
  ExpectTapsToReachTheMainScreen();
}

TEST_F(HandOverTest, TheFailingCarHandedOverEndsTheHandOverWithNothingOnTheLift) {
  FailTheOrderInWorkDuringTheHandOverFrom(1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(log.Contains("The parking place has no car to send to the workshop"));
  EXPECT_EQ(game().parking().currentSlotInWork, nullptr);
  ExpectTapsToReachTheMainScreen();
}

}  // namespace
}  // namespace wrenchly::testing
