// The auction screen on the real content, pressed through the input layer: the cards, the
// locking after a bid, the raise button's stop, the win panel and the timer label.
#include "core/static_data.h"
#include "tests/auctions/auction_game.h"

namespace wrenchly::testing {
namespace {

using AuctionScreenTest = AuctionGameTest;

TEST(AuctionTimerText, HoursMinutesAndSecondsOfTheDay) {
  EXPECT_EQ(AuctionTimerText(125), "00h 02m 05s");
  EXPECT_EQ(AuctionTimerText(86400), "00h 00m 00s");
  EXPECT_EQ(AuctionTimerText(59.9f), "00h 00m 59s");
  EXPECT_EQ(AuctionTimerText(3600 * 5 + 61), "05h 01m 01s");
}

TEST_F(AuctionScreenTest, BiddingThroughTheCardsLocksTheOthersAndStopsBeforeALoss) {
  StopTutorial();
  Auction& a = auction(0);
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
  EXPECT_FALSE(screen.BackButton()->interactable);
  EXPECT_FLOAT_EQ(screen.Item(1)->Group()->alpha, 0.5f);
  EXPECT_FALSE(screen.Item(2)->IncreaseBtn()->interactable);
  EXPECT_FLOAT_EQ(card.Group()->alpha, 1);
  EXPECT_TRUE(card.IncreaseBtn()->interactable) << "12700 - 9000 - 500 - 3000 leaves 200";
  EXPECT_FALSE(log.Contains("ALARM"));
  Script("click Lot1/InfoContainer/IncreaseBtn");
  EXPECT_FLOAT_EQ(lot._curBid, 9500);
  EXPECT_FALSE(card.IncreaseBtn()->interactable);
  EXPECT_TRUE(log.Contains("ALARM"));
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
  ASSERT_NE(game().place(0).CarForOrder(), nullptr);
  Step();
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
  EXPECT_EQ(world().Find("Lot1/InfoContainer/EstimatedCostText")->GetComponent<engine::Text>()->text, "12700");
  EXPECT_EQ(world().Find("Lot1/InfoContainer/EstimatedProfitText")->GetComponent<engine::Text>()->text, "1200");
  EXPECT_EQ(screen.TimeLeftText()->text, AuctionTimerText(auction(1).TimeProgress()));
  Script("click AuctionScreen/BackButton");
  EXPECT_TRUE(IsShown(game().gui().MapScreen()));
}

TEST_F(AuctionScreenTest, TheMapsButtonsOpenTheirAuctionsAndShowTheirCountdowns) {
  game().gui().ShowScreen(ScreenType::MapScreen);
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
