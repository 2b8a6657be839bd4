// A repaired auction car on the real content, played through the screens: its dealer sale pays
// once, offers no second sale and leaves the next car parked in its place alone; a sale started
// from the car park leaves the car on the lift where it is; and the car brought back onto the
// lift is not completed a second time.
#include <string>

#include "engine/core/state_dump.h"
#include "outreach/hx_ads_manager.h"
#include "screens/main_screen.h"
#include "tests/auctions/auction_game.h"
#include "trade/sell_screen.h"

namespace wrenchly::testing {
namespace {

class AuctionCarSaleTest : public AuctionGameTest {
 protected:
  // A car won at auction stands in the first place, still broken.
  void SetUp() override {
    AuctionGameTest::SetUp();
    place = &WinMadeLot(12000, 3000, 1500);
    StopTutorial();
    car = place->CarForOrder();
    ASSERT_TRUE(car);
  }
  CarConstructorCore& core() { return game().workshop(); }
  engine::Json Screens() { return engine::StateDump::Build(world())["screens"]; }
  bool ButtonOn(const std::string& path) { return Screens()["buttons"]["Screens/" + path].get<bool>(); }
  std::string Label(const std::string& path) { return Screens()["labels"]["Screens/" + path].get<std::string>(); }
  bool TaskListButtonOn() { return game().gui().MainScreenComponent()->TaskListButtonInteractable(); }
  size_t Completions() {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.text == "COMPLETE" ? 1 : 0;
    return n;
  }
  // Through its parking card onto the lift, and repaired there.
  void RepairOnTheLift() {
    Script("click ParkingButton\nclick Slot1\nwait 1.2");
    ASSERT_EQ(core().ParamsKeeper(), car.Get());
    RepairCarInWorkshop(core());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(place->Status(), OrderStatus::REPAIRED);
    // The repair is announced, naming the car; later leaves it in the car park.
    ASSERT_TRUE(IsShown(world().Find("Screens/AuctionRepairedPopup", true)));
    EXPECT_EQ(Label("AuctionRepairedPopup/CarName"), car->ShowedName);
    Script("click AuctionRepairedPopup/LaterButton");
    ASSERT_FALSE(IsShown(world().Find("Screens/AuctionRepairedPopup", true)));
  }
  // A customer's car accepted from the board and handed over to the lift.
  ParametersKeeper* AcceptSimpleOrder() {
    ParametersKeeper* customer = game().order(OrderType::Simple).CarForOrder();
    Script("click OrdersButton\nclick SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2");
    return customer;
  }
  // The repaired car back on the lift, the unmount tools, their task list and its sell button.
  void OpenTheSaleOverTheUnmountTools() {
    RepairOnTheLift();
    ASSERT_FALSE(HasFatalFailure());
    Script("click ParkingButton\nclick Slot1\nwait 1.2\nclick ShowDetailsButton");
    ASSERT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Unmount);
    Script("click UnmountScreen/Tools/TaskListButton\nclick TaskList/AuctionOrderContainer/SellButton");
    ASSERT_TRUE(IsShown(game().gui().SellScreen()));
  }
  void ExpectAnEmptyLiftInTheGarageView() {
    EXPECT_FALSE(car && car->gameObject().activeInHierarchy()) << "the sold car leaves the lift";
    EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Garage);
    EXPECT_FALSE(IsShown(game().gui().UnmountScreen()));
    EXPECT_FALSE(TaskListButtonOn());
    EXPECT_FALSE(IsShown(world().Find("MainScreen/LeftPanel", true))) << "no tools for an empty lift";
  }
  // The dealer's price as the sell screen shows it, then the dealer button.
  int SellToTheDealer() {
    const int price = std::stoi(world().Find("Dealer/SellPrice_3")->GetComponent<engine::Text>()->text);
    Script("click Dealer/WaitkButton");
    return price;
  }

  ParkingPlace* place = nullptr;
  // Held by reference: a car sold at once is destroyed with the sale.
  engine::Ref<ParametersKeeper> car;
};

TEST_F(AuctionCarSaleTest, BroughtBackOntoTheLiftARepairedCarIsNotCompletedAgain) {
  RepairOnTheLift();
  ASSERT_FALSE(HasFatalFailure());
  HxAdsManager& ads = *HxAdsManager::Instance(world());
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(ads.InterstitialRequests(), 1);

  // Back onto the lift from the car park, and a mount check there: nothing new to announce.
  Script("click ParkingButton");
  EXPECT_EQ(Label("ParkingScreen/SlotContainer/Slot1/StatusBadge/StatusText"), "REPAIRED");
  Script("click Slot1\nwait 1.2");
  ASSERT_EQ(core().ParamsKeeper(), car.Get());
  core().CheckAll();
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(ads.InterstitialRequests(), 1);
  EXPECT_EQ(place->Status(), OrderStatus::REPAIRED);

  // The task list offers the sale, and its button opens the sell screen.
  EXPECT_TRUE(TaskListButtonOn());
  Script("click MainScreen/LeftPanel/TaskListButton");
  ASSERT_TRUE(IsShown(game().gui().TaskList()));
  EXPECT_TRUE(ButtonOn("TaskList/AuctionOrderContainer/SellButton"));
  Script("click TaskList/AuctionOrderContainer/SellButton");
  EXPECT_TRUE(IsShown(game().gui().SellScreen()));
  EXPECT_EQ(FindSellScreen(world())->Place(), place);
}

// The announcement of the repair has the car's sale at hand.
TEST_F(AuctionCarSaleTest, TheRepairsAnnouncementOpensTheCarsSale) {
  Script("click ParkingButton\nclick Slot1\nwait 1.2\ntouch-part Hood");
  ASSERT_TRUE(IsShown(&game().gui().Shop()->gameObject()));
  RepairCarInWorkshop(core());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(IsShown(world().Find("Screens/AuctionRepairedPopup", true)));
  EXPECT_FALSE(IsShown(&game().gui().Shop()->gameObject())) << "nothing is left to buy for the car";
  EXPECT_EQ(world().time().timeScale, 0) << "an announcement holds the game still like every popup";
  Script("click AuctionRepairedPopup/SellButton");
  EXPECT_FALSE(IsShown(world().Find("Screens/AuctionRepairedPopup", true)));
  EXPECT_TRUE(IsShown(game().gui().SellScreen()));
  EXPECT_EQ(FindSellScreen(world())->Place(), place);
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(AuctionCarSaleTest, ADealerSaleFromTheCarParkLeavesTheCarOnTheLiftAndPaysOnce) {
  RepairOnTheLift();
  ASSERT_FALSE(HasFatalFailure());
  ParametersKeeper* customer = AcceptSimpleOrder();  // the second place, and onto the lift
  ASSERT_EQ(core().ParamsKeeper(), customer);
  ParkingPlace& inWork = game().place(1);

  HandClock clock;
  Script("click ParkingButton\nclick Slot1/SellButton");
  ASSERT_TRUE(IsShown(game().gui().SellScreen()));
  const int price = SellToTheDealer();
  ASSERT_TRUE(place->IsSelling());
  // The customer's car is still the one being worked on.
  EXPECT_EQ(core().Car.Get(), &customer->gameObject());
  EXPECT_TRUE(customer->gameObject().activeInHierarchy());
  EXPECT_EQ(game().parking().currentSlotInWork, &inWork);
  EXPECT_TRUE(TaskListButtonOn());

  // The card offers nothing more: the sell button reads SELLING and neither it nor the card
  // answers a tap.
  Script("click ParkingButton");
  EXPECT_EQ(Label("ParkingScreen/SlotContainer/Slot1/SellButton/Caption"), "SELLING");
  EXPECT_FALSE(ButtonOn("ParkingScreen/SlotContainer/Slot1/SellButton"));
  EXPECT_FALSE(ButtonOn("ParkingScreen/SlotContainer/Slot1"));
  Script("click Slot1/SellButton\nclick Slot1\nwait 1.2");
  EXPECT_FALSE(IsShown(game().gui().SellScreen()));
  EXPECT_EQ(core().ParamsKeeper(), customer);
  OpenSellScreen(world(), place);  // nor does the sell screen itself
  EXPECT_FALSE(IsShown(game().gui().SellScreen()));
  Script("click ParkingScreen/BackButton");

  // The sale ends on the wall clock and pays once.
  const int money = StaticData::Gold();
  clock.Advance(place->SellTimeLimit() + 1);
  Step(3);
  EXPECT_EQ(StaticData::Gold(), money + price);
  EXPECT_EQ(place->CarForOrder(), nullptr);
  EXPECT_EQ(core().ParamsKeeper(), customer) << "the sold car was not on the lift";

  // The next customer's car parked there is left alone, however long the old sale had run.
  ParametersKeeper* next = AcceptSimpleOrder();
  ASSERT_EQ(place->CarForOrder(), next);
  clock.Advance(25 * 3600);
  Step(3);
  EXPECT_EQ(place->CarForOrder(), next);
  EXPECT_EQ(StaticData::Gold(), money + price);
  EXPECT_EQ(core().ParamsKeeper(), next);
}

TEST_F(AuctionCarSaleTest, ACarSoldToTheDealerFromTheLiftLeavesItAndIsOfferedNoOtherSale) {
  OpenTheSaleOverTheUnmountTools();
  ASSERT_FALSE(HasFatalFailure());
  HandClock clock;
  const int price = SellToTheDealer();
  ASSERT_TRUE(place->IsSelling());
  ExpectAnEmptyLiftInTheGarageView();
  // Even a task list opened for it offers no sale.
  game().gui().ShowScreen(ScreenType::TaskList);
  EXPECT_FALSE(ButtonOn("TaskList/AuctionOrderContainer/SellButton"));
  game().gui().ShowScreen(ScreenType::MainScreen);

  const int money = StaticData::Gold();
  clock.Advance(place->SellTimeLimit() + 1);
  Step(3);
  EXPECT_EQ(StaticData::Gold(), money + price);
  ParametersKeeper* next = AcceptSimpleOrder();
  clock.Advance(25 * 3600);
  Step(3);
  EXPECT_EQ(place->CarForOrder(), next);
  EXPECT_EQ(StaticData::Gold(), money + price);
}

TEST_F(AuctionCarSaleTest, ACarSoldAtOnceFromTheLiftLeavesAnEmptyLiftInTheGarageView) {
  OpenTheSaleOverTheUnmountTools();
  ASSERT_FALSE(HasFatalFailure());
  const int money = StaticData::Gold();
  const int price = std::stoi(world().Find("Quick/SellPrice_2")->GetComponent<engine::Text>()->text);
  Script("click Quick/QuickButton");
  EXPECT_EQ(StaticData::Gold(), money + price);
  EXPECT_EQ(place->CarForOrder(), nullptr);
  ExpectAnEmptyLiftInTheGarageView();
}

// Whatever empties a place during a sale ends the sale: the next car parked there is not sold
// off when the old sale's time comes, and nothing is paid for it.
TEST_F(AuctionCarSaleTest, EveryWayAPlaceLetsGoOfItsCarEndsItsSale) {
  struct Case {
    const char* name;
    void (*empty)(ParkingPlace&);
  };
  const Case cases[] = {
      {"sold on the spot", [](ParkingPlace& p) { p.SoldNow(); }},
      {"cleared", [](ParkingPlace& p) { p.ClearPlace(); }},
      {"restored from a record without its car",
       [](ParkingPlace& p) {
         ParkingSaveData record = p.ToSaveData();
         record._carForOrder.reset();
         p.ClearPlace();
         p.Restore(record);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandClock clock;
    place->SetStatus(OrderStatus::REPAIRED);
    place->StartSelling(9000);
    c.empty(*place);
    EXPECT_FALSE(place->IsSelling());
    const int money = StaticData::Gold();
    ParametersKeeper* next = AcceptSimpleOrder();
    ASSERT_EQ(place->CarForOrder(), next);
    clock.Advance(25 * 3600);
    Step(3);
    EXPECT_EQ(place->CarForOrder(), next);
    EXPECT_EQ(StaticData::Gold(), money);
    // The next case starts from an auction car in the first place again.
    place->ClearPlace();
    MadeLot(auction(0), 12000, 3000, 1500);
    place->Init(*auction(0).Slot(0));
    ASSERT_NE(place->CarForOrder(), nullptr);
  }
}

}  // namespace
}  // namespace wrenchly::testing
