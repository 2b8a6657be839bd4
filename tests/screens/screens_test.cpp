// The screen manager as far as orders and parking drive it: switching screens, the money
// labels, and the popups of the parking flow.
#include "screens/main_screen.h"
#include "screens/order_screens.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

// Calls the GUI manager and its popups mostly through their methods, then finishes with the same
// flow played by pointer. The fixture steps one frame before a test begins, and ShownScreens()
// gives the visible screens that the assertions compare. Orders reach the parking through the
// board's ToParking, and the car is in work about a second of game time later, so tests that need
// it there wait first.
class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();
  }
  GuiManager& gui() { return *GuiManager::Instance(world()); }
  std::vector<std::string> ShownScreens() {
    std::vector<std::string> out;
    // The order of this list is the order of the expected names, which is why TaskList follows
    // MainScreen below. Popups and the orders screen are not in it and are checked one by one.
    for (engine::SceneObject* s : {gui().MainScreenObject(), gui().MapScreen(), gui().InventoryScreen(),
                                   gui().UnmountScreen(), gui().StorageScreen(), gui().ParkingScreenObject(),
                                   gui().AuctionScreen(), gui().TaskList()})
      if (IsShown(s)) out.push_back(s->name());
    return out;
  }
};

TEST_F(ScreensTest, ShowScreenShowsOneScreen) {
  using V = std::vector<std::string>;
  struct Case {
    ScreenType type;
    V shown;
  };
  for (Case c : {Case{ScreenType::MapScreen, V{"MapScreen"}}, Case{ScreenType::GarageScreen, V{"MainScreen"}},
                 Case{ScreenType::CollectionScreen, V{"MainScreen"}}, Case{ScreenType::ParkingScreen, V{"ParkingScreen"}},
                 Case{ScreenType::TaskList, V{"MainScreen"}}, Case{ScreenType::MainScreen, V{"MainScreen"}}}) {
    // No frame is stepped before the check, so the switch has to be complete when ShowScreen
    // returns.
    gui().ShowScreen(c.type);
    EXPECT_EQ(ShownScreens(), c.shown) << engine::EnumToString(c.type);
  }
  EXPECT_THROW(gui().ShowScreen(static_cast<ScreenType>(10)), engine::ArgumentOutOfRange);
}

TEST_F(ScreensTest, TaskListShowsOverTheMainScreenOnlyWithACarInWork) {
  Game g{world()};
  g.board().ToParking(&g.order(OrderType::Simple));
  // Lets the car get from the parking place into work; asked for earlier, the task list would give
  // just the main screen, as in the table above.
  StepSeconds(1.1f);
  gui().ShowScreen(ScreenType::TaskList);
  EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"MainScreen", "TaskList"}));
}

TEST_F(ScreensTest, GoldLabelsShowTheMoneyAndScheduleASave) {
  StepSeconds(11);  // the save of the start has run
  // A flag still set from the start would make the last check pass without UpdateGoldLabels doing
  // anything.
  ASSERT_FALSE(GameManager::Instance(world())->DataDirty());
  StaticData::SetGold(1500);
  gui().UpdateGoldLabels();
  EXPECT_EQ(gui().GoldLabelText(), "1500");
  EXPECT_TRUE(GameManager::Instance(world())->DataDirty());
}

TEST_F(ScreensTest, OrderDetailsAcceptThroughTheRepairButton) {
  Game g{world()};
  Order& medium = g.order(OrderType::Medium);
  OrderDetails* details = gui().MainScreenComponent()->OrdersScreenComponent()->OrderDetailsPopup();
  SetShown(&gui().MainScreenComponent()->OrdersScreenComponent()->gameObject(), true);
  // The popup is given its order and the action for acceptance by hand, in place of a click on a
  // card. OnRepairButtonClick is then expected to run that action, which fills place 0.
  details->Init(&medium, [&](Order* o) { g.board().ToParking(o); });
  EXPECT_TRUE(IsShown(&details->gameObject()));
  EXPECT_EQ(details->BreakingList(), medium.BreakingsList());
  // The text is refreshed by the step. One frame takes a small fraction off 125.7, which leaves
  // 125 whole seconds, or 02:05.
  medium.SetTimeProgress(125.7f);
  Step();
  EXPECT_EQ(details->OrderTime(), "02:05");
  details->OnRepairButtonClick();
  EXPECT_FALSE(IsShown(&details->gameObject()));
  EXPECT_FALSE(IsShown(&gui().MainScreenComponent()->OrdersScreenComponent()->gameObject()));
  EXPECT_NE(g.place(0).CarForOrder(), nullptr);
}

TEST_F(ScreensTest, NoParkingPlacePopupLeadsToTheParkingScreen) {
  auto* popup = gui().NoParkingPlacePopupComponent();
  SetShown(&popup->gameObject(), true);
  popup->OnBuyButtonClick();
  EXPECT_FALSE(IsShown(&popup->gameObject()));
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"ParkingScreen"});
  EXPECT_EQ(gui().ParkingScreenComponent()->CardCount(), 2);
}

TEST_F(ScreensTest, AnOrderIsAcceptedAndAPlaceBoughtWithThePointer) {
  Game g{world()};
  // Taken before the click, since an accepted order gives up its slot on the board to a new one.
  ParametersKeeper* car = g.order(OrderType::Medium).CarForOrder();
  Script("click OrdersButton\nclick MediumCard\nclick OrderDetails/RepairButton\nwait 1.2");
  EXPECT_TRUE(log.Contains("CLICK"));
  EXPECT_EQ(g.place(0).CarForOrder(), car);
  EXPECT_EQ(g.workshop().ParamsKeeper(), car);
  EXPECT_FALSE(IsShown(&gui().MainScreenComponent()->OrdersScreenComponent()->gameObject()));

  // The place costs 6000, so 7000 leaves 1000. That is too little for the next one, and the second
  // click brings up the money popup instead of a purchase.
  StaticData::SetGold(7000);
  Script("click ParkingButton\nclick BuyForGold");
  EXPECT_TRUE(g.place(2).Bought());
  EXPECT_EQ(StaticData::Gold(), 1000);
  Script("click BuyForGold");
  EXPECT_TRUE(IsShown(gui().NoMoneyPopup()));
  Script("click NoMoneyPopup/CloseButton\nclick ParkingScreen/BackButton");
  EXPECT_FALSE(IsShown(gui().NoMoneyPopup()));
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"MainScreen"});
}

}  // namespace
}  // namespace wrenchly::testing
