// The auction screen on the real content, pressed through the input layer: the cards, the
// locking after a bid, the raise button's stop, the win panel and the timer label.
#include "core/static_data.h"
#include "core/widgets.h"
#include "screens/gui_manager.h"
#include "tests/auctions/auction_game.h"

namespace wrenchly::testing {
namespace {

// The fixture sits on AuctionGameTest and adds two lookups by scene path. Paths count cards from
// one and the code from zero, so Lot1 in a path is Item(0) of the screen and Slot(0) of the
// auction.
class AuctionScreenTest : public AuctionGameTest {
 protected:
  // Reports a missing object or label through EXPECT and returns an empty string, because the
  // fatal ASSERT macros cannot be used in a function that returns a value. The calling test
  // therefore runs on and its own comparison is reported as well.
  std::string Text(const std::string& path) {
    engine::SceneObject* o = world().Find(path, true);
    engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
  }
  bool ConfirmShown() { return IsShown(world().Find("AuctionScreen/BidConfirm", true)); }
};

// The hours wrap at a full day, so 86400 reads as zero, and part seconds are cut, not rounded:
// 59.9 stays at 59. In the last case 18061 seconds are 5 hours, 1 minute and 1 second.
TEST(AuctionTimerText, HoursMinutesAndSecondsOfTheDay) {
  EXPECT_EQ(AuctionTimerText(125), "00h 02m 05s");
  EXPECT_EQ(AuctionTimerText(86400), "00h 00m 00s");
  EXPECT_EQ(AuctionTimerText(59.9f), "00h 00m 59s");
  EXPECT_EQ(AuctionTimerText(3600 * 5 + 61), "05h 01m 01s");
}

TEST_F(AuctionScreenTest, BiddingThroughTheCardsLocksTheOthersAndStopsBeforeALoss) {
  StopTutorial();
  Auction& a = auction(0);
  // The figures are the car's price, its parts and the work. The first bid is 85% of the price,
  // 8500, and the next ones are 500 higher each: 9000, then 9500.
  AuctionSlot& lot = MadeLot(a, 10000, 3000, 1200);
  StaticData::SetGold(30000);
  AuctionScreen& screen = Open(a);
  AuctionItem& card = *screen.Item(0);
  EXPECT_EQ(card.LotIndex(), 0);
  EXPECT_EQ(card.CarName()->text, model("Sputnik").ShowedName);
  EXPECT_EQ(screen.Item(1)->CarName()->text, a.Slot(1)->_auctionCar._showedCarName);
  EXPECT_FALSE(screen.BuyButton()->interactable) << "nothing to buy before a bid";
  Script("click Lot1/InfoContainer/IncreaseBtn");
  EXPECT_EQ(StaticData::Gold(), 21500);
  EXPECT_TRUE(screen.BuyButton()->interactable);
  // After a bid the way back stays locked until the lot is bought; the win panel test sees it open
  // again.
  EXPECT_FALSE(screen.BackButton()->interactable);
  EXPECT_FLOAT_EQ(screen.Item(1)->Group()->alpha, 0.5f);
  EXPECT_FALSE(screen.Item(2)->IncreaseBtn()->interactable);
  EXPECT_FLOAT_EQ(card.Group()->alpha, 1);
  EXPECT_TRUE(card.IncreaseBtn()->interactable) << "12700 - 9000 - 500 - 3000 leaves 200";
  // Checked before the second click because the log keeps its earlier lines; afterwards the same
  // search has to succeed.
  EXPECT_FALSE(log.Contains("ALARM"));
  Script("click Lot1/InfoContainer/IncreaseBtn");
  EXPECT_FLOAT_EQ(lot._curBid, 9500);
  // The sum that left 200 at a bid of 9000 now gives 12700 - 9500 - 500 - 3000 = -300, so a
  // further raise would lose money and the button stops.
  EXPECT_FALSE(card.IncreaseBtn()->interactable);
  EXPECT_TRUE(log.Contains("ALARM"));
  // The second bid is not charged as the difference of 500: 30000 - 8500 - 9000 = 12500.
  EXPECT_EQ(StaticData::Gold(), 12500) << "every bid is paid in full";
}

TEST_F(AuctionScreenTest, ACardShowsTheLotAndTheWinPanelAfterBuying) {
  Auction& a = auction(0);  // the tutorial wins the first lot
  StaticData::SetGold(100000);
  AuctionScreen& screen = Open(a);
  AuctionItem& card = *screen.Item(0);
  const AuctionSlot& lot = *a.Slot(0);
  EXPECT_EQ(card.CarSprite()->sprite, lot._auctionCar._carSprite);
  EXPECT_FLOAT_EQ(card.Group()->alpha, 1);
  Script("click Lot1/InfoContainer/IncreaseBtn\nclick AuctionScreen/BuyButton");
  EXPECT_TRUE(IsShown(world().Find("Lot1/WinContainer")));
  EXPECT_FALSE(IsShown(world().Find("Lot1/InfoContainer")));
  EXPECT_FALSE(screen.BuyButton()->interactable);
  EXPECT_TRUE(screen.BackButton()->interactable);
  // Fatal on purpose: without the won car in the first place, the parking step below has nothing
  // to show.
  ASSERT_NE(game().place(0).CarForOrder(), nullptr);
  Step();
  // Any fraction of a second gone from the full hour already reads 59m 59s, since the seconds are
  // cut. The check holds only while no more than one second has passed.
  EXPECT_EQ(screen.TimeLeftText()->text, "00h 59m 59s");
  Script("click Lot1/WinContainer/Parking");
  EXPECT_TRUE(IsShown(game().gui().ParkingScreenObject()));
}

TEST_F(AuctionScreenTest, AChanceOfEightyFivePercentReadsEightyFive) {
  StopTutorial();
  MadeLot(auction(1), 10000, 3000, 1200);
  AuctionScreen& screen = Open(auction(1));
  EXPECT_EQ(world().Find("Lot1/InfoContainer/ChanceText")->GetComponent<engine::Text>()->text, "85%");
  EXPECT_EQ(world().Find("Lot1/InfoContainer/PriceText")->GetComponent<engine::Text>()->text, "8500");
  // The estimates are the quick sale's price (10000 + 1200 of work) and that less the bid and
  // the parts: a loss, shown red.
  EXPECT_EQ(world().Find("Lot1/InfoContainer/EstimatedCostText")->GetComponent<engine::Text>()->text, "11200");
  engine::Text* profit = world().Find("Lot1/InfoContainer/EstimatedProfitText")->GetComponent<engine::Text>();
  // 11200 - 8500 - 3000 = -300.
  EXPECT_EQ(profit->text, "-300");
  EXPECT_EQ(profit->color, NegativeColor());
  // The expected text comes from the auction's own clock, so the number of frames spent opening
  // the screen does not matter.
  EXPECT_EQ(screen.TimeLeftText()->text, AuctionTimerText(auction(1).TimeProgress()));
  Script("click AuctionScreen/BackButton");
  EXPECT_TRUE(IsShown(game().gui().MapScreen()));
}

// The lot's estimated sale is the quick sale the sell screen offers once the car is won.
TEST_F(AuctionScreenTest, TheEstimatedSaleIsWhatTheSellScreenPaysForTheWonCar) {
  const int price = model("Sputnik").BasePrice();
  StaticData::SetGold(50000);
  MadeLot(auction(0), price, 3000, 1200);
  Open(auction(0));
  // Read before the purchase, because winning swaps the card's info container for the win
  // container.
  const std::string estimate = Text("Lot1/InfoContainer/EstimatedCostText");
  EXPECT_EQ(estimate, std::to_string(price + 1200));
  Script("click Lot1/InfoContainer/IncreaseBtn\nclick AuctionScreen/BuyButton");  // the tutorial's first buy wins
  ParkingPlace& place = game().place(0);
  ASSERT_NE(place.CarForOrder(), nullptr);
  // The repair is skipped by setting the status directly; the test is about the price, not the
  // work.
  place.SetStatus(OrderStatus::REPAIRED);
  OpenSellScreen(world(), &place);
  EXPECT_EQ(Text("Quick/SellPrice_2"), estimate);
}

// A bid that would leave less money than the car's parts cost waits for the player's yes.
TEST_F(AuctionScreenTest, ABidThatLeavesLessThanThePartsCostAsksFirst) {
  StopTutorial();
  MadeLot(auction(0), 10000, 3000, 1200);  // the bid is 8500
  // 10000 - 8500 leaves 1500, under the 3000 for parts, so the question comes up. With 30000, as
  // in the bidding test, 21500 would be left and the bid goes straight through.
  StaticData::SetGold(10000);
  Open(auction(0));
  Script("click Lot1/InfoContainer/IncreaseBtn");
  ASSERT_TRUE(ConfirmShown());
  EXPECT_EQ(StaticData::Gold(), 10000) << "nothing is paid before the answer";
  EXPECT_EQ(Text("BidConfirm/MoneyValue"), "1500");
  EXPECT_EQ(Text("BidConfirm/PartsValue"), "3000");
  Script("click BidConfirm/NoButton");
  EXPECT_FALSE(ConfirmShown());
  EXPECT_EQ(StaticData::Gold(), 10000);
  // Refusing does not close the lot: the same button asks again, and only the yes takes the 8500
  // and raises the price to 9000.
  Script("click Lot1/InfoContainer/IncreaseBtn\nclick BidConfirm/YesButton");
  EXPECT_FALSE(ConfirmShown());
  EXPECT_EQ(StaticData::Gold(), 1500);
  EXPECT_EQ(Text("Lot1/InfoContainer/PriceText"), "9000");
}

TEST_F(AuctionScreenTest, TheMapsButtonsOpenTheirAuctionsAndShowTheirCountdowns) {
  game().gui().ShowScreen(ScreenType::MapScreen);
  // One and a half seconds keep the countdown half a second away from a change of digit: 3600 -
  // 1.5 = 3598.5 reads 00:59:58, and a frame more or less changes nothing.
  StepSeconds(1.5f);
  EXPECT_EQ(world().Find("MapButton1/TimerLabel")->GetComponent<engine::Text>()->text, "00:59:58");
  EXPECT_EQ(world().Find("MapButton5/TimerLabel")->GetComponent<engine::Text>()->text, "23:59:58");
  Script("click MapButton4");
  EXPECT_EQ(manager().CurrentAuction(), &auction(3));
  EXPECT_TRUE(IsShown(game().gui().AuctionScreen()));
  EXPECT_EQ(FindAuctionScreen(world())->Item(2)->CarName()->text, auction(3).Slot(2)->_auctionCar._showedCarName);
}

}  // namespace
}  // namespace wrenchly::testing
