// Selling a repaired auction car on the real content: the three prices, the quick sale, the
// dealer's timed sale, the online sale paid only on a watched advertisement, and leaving.
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "outreach/hx_ads_manager.h"
#include "tests/auctions/auction_game.h"
#include "trade/sell_screen.h"

namespace wrenchly::testing {
namespace {

class SellScreenTest : public AuctionGameTest {
 protected:
  // Wins a car priced 12000 whose repair took parts for 3000 and work for 1500, and opens the
  // sell screen for it.
  void SetUp() override {
    AuctionGameTest::SetUp();
    place = &WinMadeLot(12000, 3000, 1500);
    ASSERT_NE(place->CarForOrder(), nullptr);
    place->CarForOrder()->SetBasePrice(12000);
    place->SetStatus(OrderStatus::REPAIRED);
    StopTutorial();
    money = StaticData::Gold();
    screen = FindSellScreen(world());
    ASSERT_NE(screen, nullptr);
    screen->Init(place);
    Step();
  }
  nlohmann::json Dump() { return engine::StateDump::Build(world())["sell"]; }
  std::string Label(const std::string& path) { return world().Find(path)->GetComponent<engine::Text>()->text; }

  ParkingPlace* place = nullptr;
  SellScreen* screen = nullptr;
  int money = 0;
};

TEST_F(SellScreenTest, ThePricesRestOnTheCarPricePlusTheWork) {
  EXPECT_EQ(Dump(), (nlohmann::json{{"shown", true}, {"ebay", 14700}, {"quick", 13500}, {"dealer", 15900}}));
  EXPECT_EQ(Label("Car/CarPrice"), "12000");
  EXPECT_EQ(Label("Car/SparePartCost"), "3000");
  EXPECT_EQ(Label("Car/TotalCost"), "13500");
  EXPECT_EQ(Label("Online/SellPrice_1"), "14700");
  EXPECT_EQ(Label("Quick/SellPrice_2"), "13500");
  EXPECT_EQ(Label("Dealer/SellPrice_3"), "15900");
  EXPECT_EQ(Label("Car/CarName"), place->CarForOrder()->ShowedName);
  EXPECT_THROW(screen->GetReward(static_cast<SellScreen::SellType>(3)), engine::ArgumentOutOfRange);
}

TEST_F(SellScreenTest, TheQuickSalePaysAtOnceAndFreesThePlace) {
  int sold = 0;
  screen->CarSoldAction.Add([&] { ++sold; });
  Script("click Quick/QuickButton");
  EXPECT_EQ(StaticData::Gold(), money + 13500);
  EXPECT_EQ(place->CarForOrder(), nullptr);
  EXPECT_FALSE(place->IsAuctionOrder());
  EXPECT_FALSE(place->Initialized());
  EXPECT_EQ(game().parking().GetFreeSlot(), 0);
  EXPECT_EQ(sold, 1);
  EXPECT_FALSE(Dump()["shown"]);
  EXPECT_TRUE(IsShown(game().gui().MainScreenObject()));
}

TEST_F(SellScreenTest, TheDealerPaysAFifthMoreAfterOneToTwentyFourWholeHours) {
  HandClock clock;
  Script("click Dealer/WaitkButton");
  EXPECT_TRUE(place->IsSelling());
  EXPECT_EQ(StaticData::Gold(), money);
  const float hours = place->SellTimeLimit() / 3600;
  EXPECT_EQ(hours, std::floor(hours));
  EXPECT_GE(hours, 1);
  EXPECT_LE(hours, 24);
  EXPECT_FALSE(Dump()["shown"]);
  clock.Advance(place->SellTimeLimit() - 5);
  Step();
  EXPECT_EQ(StaticData::Gold(), money) << "not before the time";
  clock.Advance(6);
  Step();
  EXPECT_EQ(StaticData::Gold(), money + 15900);
  EXPECT_EQ(place->CarForOrder(), nullptr);
}

TEST_F(SellScreenTest, TheOnlineSaleWaitsForAWatchedAdvertisementWhileTheScreenIsOpen) {
  HxAdsManager& ads = *HxAdsManager::Instance(world());
  EXPECT_FALSE(screen->EbayButton()->interactable) << "no rewarded advertisement is available";
  EXPECT_FLOAT_EQ(screen->EbayButton()->GetComponent<engine::CanvasGroup>()->alpha, 0.6f);
  screen->StartSelling(SellScreen::SellType::Ebay);
  EXPECT_EQ(ads.RewardedRequests(), 1);
  EXPECT_EQ(StaticData::Gold(), money) << "asking for the advertisement pays nothing";
  // The main screen stays shown under this sell screen; its earn button did not ask for this ad,
  // so it pays nothing with the sale.
  HxAdsManager::IncentivizedComplited.Raise();
  EXPECT_EQ(StaticData::Gold(), money + 14700);
  EXPECT_EQ(place->CarForOrder(), nullptr);
  HxAdsManager::IncentivizedComplited.Raise();
  EXPECT_EQ(StaticData::Gold(), money + 14700) << "one car, one payment";
}

TEST_F(SellScreenTest, LeavingSellsNothingAndALaterAdvertisementPaysNothingHere) {
  Script("click SellScreen/BackButton");
  EXPECT_FALSE(Dump()["shown"]);
  HxAdsManager::IncentivizedComplited.Raise();
  EXPECT_EQ(StaticData::Gold(), money);
  EXPECT_NE(place->CarForOrder(), nullptr);
  EXPECT_TRUE(place->IsAuctionOrder());
  EXPECT_EQ(place->Status(), OrderStatus::REPAIRED);
}

}  // namespace
}  // namespace wrenchly::testing
