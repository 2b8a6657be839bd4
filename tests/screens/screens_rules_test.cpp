// The rules of the screens as tables: what each ShowScreen leaves shown, the countdown texts,
// the order cards and details refilled for a second order, and the popups that stop the clock.
#include <set>

#include "auctions/auction_manager.h"
#include "core/widgets.h"
#include "screens/main_screen.h"
#include "screens/order_screens.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

// Puts the GUI manager through tables of screens, texts and popups and compares what is left on
// show, in the labels and on the clocks. The fixture steps one frame after the base set-up, and
// its accessors look the manager up in the world on each call. Cases of a table share one world,
// so a case begins in whatever state the one before it left. Players' clicks go through Script,
// while SetShown opens popups directly where only their effect on time matters.
class ScreensRulesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();
  }
  GuiManager& gui() { return *GuiManager::Instance(world()); }
  OrdersScreen& orders() { return *gui().MainScreenComponent()->OrdersScreenComponent(); }
  // Names come out in the order of SwitchedScreens(), so comparing with a vector also fixes that
  // order. The sell screen is expected not to be among them, which is why the test below checks it
  // separately.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (engine::SceneObject* s : gui().SwitchedScreens())
      if (IsShown(s)) out.push_back(s->name());
    return out;
  }
};

TEST_F(ScreensRulesTest, EveryShowScreenValueShowsItsScreenAndLeavesTheSellScreenAlone) {
  using V = std::vector<std::string>;
  struct Case {
    ScreenType type;
    V shown;
  };
  // Garage, Collection and TaskList are expected to end on the main screen here, so a row's result
  // is not simply the screen its type names.
  const Case cases[] = {
      {ScreenType::MainScreen, V{"MainScreen"}},       {ScreenType::MapScreen, V{"MapScreen"}},
      {ScreenType::GarageScreen, V{"MainScreen"}},     {ScreenType::InventoryScreen, V{"InventoryScreen"}},
      {ScreenType::CollectionScreen, V{"MainScreen"}}, {ScreenType::UnmountScreen, V{"UnmountScreen"}},
      {ScreenType::StorageScreen, V{"StorageScreen"}}, {ScreenType::ParkingScreen, V{"ParkingScreen"}},
      {ScreenType::AuctionScreen, V{"AuctionScreen"}}, {ScreenType::TaskList, V{"MainScreen"}},  // no car in work
  };
  // Two rounds are needed: with the sell screen hidden, a ShowScreen that hides it would go
  // unnoticed, and with it shown, one that shows it would.
  for (bool sellShown : {false, true}) {
    SetShown(gui().SellScreen(), sellShown);
    for (const Case& c : cases) {
      gui().ShowScreen(c.type);
      Step();
      EXPECT_EQ(Shown(), c.shown) << engine::EnumToString(c.type);
      EXPECT_EQ(IsShown(gui().SellScreen()), sellShown) << engine::EnumToString(c.type);
    }
  }
  SetShown(gui().SellScreen(), false);
  // The table ends on MainScreen, so an empty list after the throw for -1 means the old screen was
  // hidden before the value was rejected. For 10 nothing is on show to begin with.
  for (int bad : {-1, 10}) {
    EXPECT_THROW(gui().ShowScreen(static_cast<ScreenType>(bad)), engine::ArgumentOutOfRange);
    EXPECT_TRUE(Shown().empty()) << bad;
  }
}

TEST(CountdownTexts, MinutesAndSecondsAndTheHourOfTheDay) {
  struct Case {
    float seconds;
    const char* minutes;
    const char* hours;
  };
  // Fractions are cut off, not rounded: 59.999 stays at 59 seconds. The short form drops whole
  // hours, so 3725.5 s (1 h 2 min 5 s) reads 02:05. The long form wraps at a day: 90061 s is 25 h
  // 1 min 1 s and reads 01:01:01.
  for (Case c : {Case{125.7f, "02:05", "00:02:05"}, Case{0, "00:00", "00:00:00"},
                 Case{3725.5f, "02:05", "01:02:05"}, Case{90061, "01:01", "01:01:01"},
                 Case{2700, "45:00", "00:45:00"}, Case{59.999f, "00:59", "00:00:59"}}) {
    EXPECT_EQ(MinutesSeconds(c.seconds), c.minutes) << c.seconds;
    EXPECT_EQ(HoursMinutesSeconds(c.seconds), c.hours) << c.seconds;
  }
}

TEST_F(ScreensRulesTest, CardIconsAndDetailLinesAreRefilledForTheNextOrder) {
  Game g{world()};
  // Several broken parts can share a node, hence a set; references whose part is gone are skipped.
  auto litNodes = [](const Order& o) {
    std::set<int> nodes;
    for (const auto& ref : o.BrokenParts())
      if (CarPart* p = ref.Get()) nodes.insert(static_cast<int>(p->NodeType()));
    return nodes;
  };
  auto expectIcons = [&](const char* when) {
    auto* card = world().Find("SimpleCard", false)->GetComponent<OrderItem>();
    // Looked up on every call, because accepting an order puts another one at index 0.
    const Order& shown = *g.board().Orders()[0];
    std::set<int> lit = litNodes(shown);
    ASSERT_EQ(card->NodeIcons().size(), 7u);
    for (int n = 0; n < 7; ++n)
      EXPECT_NEAR(card->NodeIcons()[static_cast<size_t>(n)]->color.a, lit.count(n) ? 1.0f : 0.3f, 0.005f)
          << when << ", node " << n;
  };
  // Closes the details again so that the board is left open for the clicks that follow.
  auto expectLines = [&](const char* when) {
    Script("click SimpleCard");
    EXPECT_EQ(orders().OrderDetailsPopup()->BreakingList(), g.board().Orders()[0]->BreakingsList()) << when;
    Script("click OrderDetails/CloseButton");
  };

  Script("click OrdersButton");
  expectIcons("first order");
  expectLines("first order");
  const ParametersKeeper* first = g.board().Orders()[0]->CarForOrder();
  // Taking the first order on puts a new one in its place on the board.
  Script("click SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2\nclick OrdersButton");
  // Without a different order in the slot, the second round would pass on icons and lines that
  // were not refilled.
  ASSERT_NE(g.board().Orders()[0]->CarForOrder(), first);
  expectIcons("second order");
  expectLines("second order");
}

TEST_F(ScreensRulesTest, APausingPopupStopsTheCountdownsUntilItsCloseButton) {
  Game g{world()};
  Order& order = g.order(OrderType::Simple);
  struct Case {
    const char* popup;
    const char* close;
  };
  for (Case c : {Case{"NoMoneyPopup", "NoMoneyPopup/CloseButton"}, Case{"LosePopup", "LosePopup/OkButton"},
                 Case{"RepairCompletePopup", "RepairCompletePopup/CloseButton"},
                 Case{"NoParkingPlacePopup", "NoParkingPlacePopup/CloseParkingPlacePopup"}}) {
    Auction& auction = *AuctionManager::Instance(world())->Auctions().at(0);
    SetShown(world().Find(c.popup, true), true);
    const float left = order.TimeProgress();
    const float auctionLeft = auction.TimeProgress();
    Step(30);
    // Exact equality is meant: thirty frames under the popup may not take even a rounding step off
    // the countdown.
    EXPECT_EQ(order.TimeProgress(), left) << c.popup;
    EXPECT_EQ(auction.TimeProgress(), auctionLeft) << c.popup;
    Script(std::string("click ") + c.close);
    EXPECT_FALSE(IsShown(world().Find(c.popup, true))) << c.popup;
    Step(30);
    EXPECT_LT(order.TimeProgress(), left) << c.popup;
    // Asks just for movement, in either direction, where the order's countdown must fall.
    EXPECT_NE(auction.TimeProgress(), auctionLeft) << c.popup << ": the auction's countdown runs again";
  }
}

// Closing one popup must not simply set the clock going: a close button that did so would let the
// order count down under the lose popup.
TEST_F(ScreensRulesTest, TimeStaysStoppedWhileASecondPausingPopupIsOpen) {
  Game g{world()};
  Order& order = g.order(OrderType::Simple);
  SetShown(gui().LosePopup(), true);
  SetShown(gui().NoMoneyPopup(), true);  // drawn over the other
  Script("click NoMoneyPopup/CloseButton");
  const float left = order.TimeProgress();
  Step(30);
  EXPECT_EQ(order.TimeProgress(), left);
  Script("click LosePopup/OkButton");
  Step(30);
  EXPECT_LT(order.TimeProgress(), left);
}

}  // namespace
}  // namespace wrenchly::testing
