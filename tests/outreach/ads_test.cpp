// The advertisements in the real game: the house ads paying through the earn button, the offer
// of more time and the online sale; an ad closed early; failed loads retried; no ads at all; the
// interstitial after a repair; the developers' placeholder.
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "orders/orders_manager.h"
#include "outreach/ads_test_panel.h"
#include "outreach/earn_button.h"
#include "outreach/house_ad_provider.h"
#include "outreach/hx_ads_manager.h"
#include "screens/order_screens.h"
#include "tests/auctions/auction_game.h"
#include "trade/sell_screen.h"

namespace wrenchly::testing {
namespace {

// Has to match the length of a frame stepped by the fixture, or the waits below come out too short
// or too long.
constexpr int kFramesPerSecond = 60;

// Plays the house ads inside a running game. Tests start an ad through a button or the manager,
// pass its time with Seconds(), and read the outcome from the gold, the state dump and the
// manager's events.
class AdsTest : public AuctionGameTest {
 protected:
  // Set in the constructor because SetUp() starts the game with these settings. A derived
  // fixture's constructor runs after this one and before SetUp(), so it can put its own settings
  // in their place.
  AdsTest() { adSettings = {{"ads", {{"provider", "house"}}}}; }
  void SetUp() override {
    AuctionGameTest::SetUp();
    // Comes after the base SetUp(), which starts the game whose tutorial is being stopped.
    StopTutorial();
    Step(2);  // the provider reports itself ready and the first ads load
  }
  HxAdsManager& ads() { return *HxAdsManager::Instance(world()); }
  // Dereferenced unchecked, so it suits just those tests whose settings choose the house provider.
  HouseAdProvider& house() { return *world().FindFirst<HouseAdProvider>(true); }
  // The true argument also finds hidden objects. A wrong path gives a null pointer and a crash
  // rather than a failed check.
  engine::Button& Button(const std::string& path) { return *world().Find(path, true)->GetComponent<engine::Button>(); }
  float Alpha(const std::string& path) { return world().Find(path, true)->GetComponent<engine::CanvasGroup>()->alpha; }
  nlohmann::json AdsDump() { return engine::StateDump::Build(world())["ads"]; }
  // Steps frames: the ads count real time, which runs on while a popup holds the game still.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond) + 1); }
  // Takes the length from the provider, so the tests that use it still hold if the ad's duration
  // changes.
  void WatchToTheEnd() { Seconds(house().rewardedSeconds); }
  void CloseTheAd() { Script("click HouseAds/Panel/CloseButton"); }
};

TEST_F(AdsTest, TheEarnButtonPaysOneHundredOncePerShowing) {
  const int money = StaticData::Gold();
  EXPECT_TRUE(Button("MainScreen/OutreachControls/EarnButton").interactable);
  EXPECT_FLOAT_EQ(Alpha("MainScreen/OutreachControls/EarnButton"), 1);
  // Compares the whole object, so an added or missing key fails too. With no ad on screen, shown
  // and secondsLeft are present but null.
  EXPECT_EQ(AdsDump(), (nlohmann::json{{"provider", "house"}, {"rewardedReady", true}, {"interstitialReady", true},
                                       {"shown", nullptr}, {"secondsLeft", nullptr}}));

  Click("EarnButton");
  EXPECT_EQ(AdsDump()["shown"], "rewarded");
  EXPECT_NEAR(AdsDump()["secondsLeft"].get<float>(), 5, 0.1);
  EXPECT_TRUE(IsShown(world().Find("HouseAds/Panel", true)));
  // 271 frames here and 37 below make 308, just past the 300 of a five-second ad, so the payment
  // is pinned to the ad's end.
  Seconds(4.5f);
  EXPECT_EQ(StaticData::Gold(), money) << "not before the end";
  Seconds(0.6f);
  EXPECT_EQ(StaticData::Gold(), money + 100);
  EXPECT_EQ(world().Find("MoneyBar/GoldLabel")->GetComponent<engine::Text>()->text, std::to_string(money + 100));
  EXPECT_FALSE(IsShown(world().Find("HouseAds/Panel", true))) << "a watched ad closes itself";
  EXPECT_TRUE(AdsDump()["shown"].is_null());

  Step();  // the next ad loads in a frame
  Click("EarnButton");
  WatchToTheEnd();
  EXPECT_EQ(StaticData::Gold(), money + 100) << "a shown button pays once";

  engine::SceneObject& button = *world().Find("MainScreen/OutreachControls/EarnButton", true);
  // Hiding and showing the button again is what renews its one payment. Watching another ad is not
  // enough, as the check above shows.
  button.SetActive(false);
  button.SetActive(true);
  Step();
  Click("EarnButton");
  WatchToTheEnd();
  EXPECT_EQ(StaticData::Gold(), money + 200) << "shown again, it pays again";
}

TEST_F(AdsTest, AnAdClosedBeforeItsEndPaysNothing) {
  const int money = StaticData::Gold();
  int incomplete = 0;
  // The event is static and outlives the test, while the callback refers to a local variable. It
  // must be removed by its token before that variable goes out of scope.
  auto token = HxAdsManager::IncentivizedIncomplited.Add([&] { ++incomplete; });
  Click("EarnButton");
  Seconds(2);
  CloseTheAd();
  HxAdsManager::IncentivizedIncomplited.Remove(token);
  EXPECT_EQ(incomplete, 1);
  // With the two seconds already watched this makes seven, longer than the whole ad, so a payment
  // that was merely late would show up.
  Seconds(5);
  EXPECT_EQ(StaticData::Gold(), money);
  EXPECT_TRUE(AdsDump()["shown"].is_null());
  EXPECT_TRUE(log.Contains("closed before its end"));
  EXPECT_TRUE(AdsDump()["rewardedReady"]) << "another is loaded after the hide";
}

TEST_F(AdsTest, AFailedLoadIsTriedAgainThreeSecondsLater) {
  // Switched on after SetUp() has loaded an ad, so the click below still has one to show and the
  // first load to fail is the one that follows it.
  house().failLoads = true;
  Click("EarnButton");
  CloseTheAd();  // hidden: the manager loads again, and that load fails
  Step(2);
  // Counts attempts, not successes: it keeps rising while loads fail.
  const int loads = ads().RewardedLoads();
  EXPECT_FALSE(Button("MainScreen/OutreachControls/EarnButton").interactable);
  EXPECT_FLOAT_EQ(Alpha("MainScreen/OutreachControls/EarnButton"), EarnButton::kUnavailableAlpha);
  // Together with the two steps above this is about 171 frames, short of the 180 in three seconds.
  // The next wait adds 19 and passes them.
  Seconds(2.8f);
  EXPECT_EQ(ads().RewardedLoads(), loads) << "not before three seconds";
  Seconds(0.3f);
  EXPECT_EQ(ads().RewardedLoads(), loads + 1);
  // Longer than one retry interval and shorter than two, so exactly one more attempt fits in.
  Seconds(3.1f);
  EXPECT_EQ(ads().RewardedLoads(), loads + 2) << "again for as long as loads fail";
  // The next retry succeeds by itself, and the button comes back without being touched.
  house().failLoads = false;
  Seconds(3.1f);
  EXPECT_TRUE(Button("MainScreen/OutreachControls/EarnButton").interactable);
  EXPECT_FLOAT_EQ(Alpha("MainScreen/OutreachControls/EarnButton"), 1);
}

TEST_F(AdsTest, MoreTimeForAnOrderOnlyForAWatchedAd) {
  Order& order = game().order(OrderType::Simple);
  order.SetTimeProgress(0.5f);
  // AddTime adds nothing at once. It opens the offer, and the order gets its time when an ad asked
  // for there has been watched to the end.
  game().board().AddTime(&order);
  Step();
  ASSERT_TRUE(IsShown(world().Find("Screens/ExtendTimePopup", true)));
  EXPECT_EQ(world().time().timeScale, 0) << "the offer holds the game";
  EXPECT_TRUE(Button("ExtendTimePopup/YesButton").interactable);

  Script("click ExtendTimePopup/YesButton");
  EXPECT_EQ(AdsDump()["shown"], "rewarded");
  Seconds(2);
  CloseTheAd();
  Step();
  // An exact match is possible because game time stands still under the popup while the ad runs on
  // real time.
  EXPECT_FLOAT_EQ(order.TimeProgress(), 0.5f) << "an ad closed early adds no time";
  EXPECT_TRUE(IsShown(world().Find("Screens/ExtendTimePopup", true)));

  // Offered afresh, and watched to the end over the still game.
  Script("click ExtendTimePopup/NoButton");
  // Looked up again after the refusal, so the second half does not rest on what became of the
  // earlier job.
  Order& next = game().order(OrderType::Simple);
  next.SetTimeProgress(0.5f);
  game().board().AddTime(&next);
  Step();
  const int money = StaticData::Gold();
  Script("click ExtendTimePopup/YesButton");
  WatchToTheEnd();
  EXPECT_NEAR(next.TimeProgress(), next.TimeLimit(), 0.1f) << "refilled (a frame of the game has run since)";
  EXPECT_EQ(StaticData::Gold(), money) << "the main screen's earn button did not ask for this ad";
  EXPECT_FALSE(IsShown(world().Find("Screens/ExtendTimePopup", true)));
  EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(AdsTest, TheOnlineSaleSellsOnlyForAWatchedAd) {
  ParkingPlace& place = WinMadeLot(12000, 3000, 1500);
  place.CarForOrder()->SetBasePrice(12000);
  // The car is put in the repaired state before the sell screen is set up for its place.
  place.SetStatus(OrderStatus::REPAIRED);
  SellScreen* screen = FindSellScreen(world());
  screen->Init(&place);
  Step();
  EXPECT_TRUE(screen->EbayButton()->interactable);
  const int money = StaticData::Gold();

  Script("click Online/EbayButton");
  Seconds(1);
  CloseTheAd();
  Step();
  EXPECT_EQ(StaticData::Gold(), money);
  EXPECT_NE(place.CarForOrder(), nullptr) << "an ad closed early sells nothing";

  Script("click Online/EbayButton");
  // The same screen and button are used again: the ad that was closed early has not used up the
  // sale.
  WatchToTheEnd();
  EXPECT_EQ(place.CarForOrder(), nullptr);
  // A lower bound, so the test does not depend on the exact price paid.
  EXPECT_GE(StaticData::Gold(), money + 14700);
}

TEST_F(AdsTest, TheInterstitialClosesAfterItsFirstSecondAndByItselfAtItsEnd) {
  int completed = 0;
  auto token = HxAdsManager::InterstitialCompleted.Add([&] { ++completed; });
  ads().ShowInterstitial();
  EXPECT_EQ(AdsDump()["shown"], "interstitial");
  // This click must have no effect, as the ad has just opened. After 67 more frames, just over a
  // second, the same click works.
  CloseTheAd();
  EXPECT_EQ(AdsDump()["shown"], "interstitial") << "not closable in its first second";
  Seconds(1.1f);
  CloseTheAd();
  EXPECT_TRUE(AdsDump()["shown"].is_null());
  EXPECT_EQ(completed, 1);
  // One frame for the next interstitial to load. Without it the second showing might have nothing
  // to show.
  Step();
  ads().ShowInterstitial();
  Seconds(house().interstitialSeconds + 0.1f);
  EXPECT_TRUE(AdsDump()["shown"].is_null()) << "it closes itself at its end";
  // Closing by hand and running out both count as completed, unlike a rewarded ad, which counts as
  // incomplete when closed early.
  EXPECT_EQ(completed, 2);
  HxAdsManager::InterstitialCompleted.Remove(token);
}

TEST_F(AdsTest, TheDevelopersPanelShowsAndTellsWhetherARewardedAdIsReady) {
  engine::SceneObject& panel = world().CreateObject("AdsTestPanel");
  auto& show = world().CreateObject("ShowReward", &panel).AddComponent<engine::Button>();
  auto& label = world().CreateObject("Rewarded", &panel).AddComponent<engine::Text>();
  auto& tester = panel.AddComponent<HxAdsTest>();
  // Both references are set before the first step, when the panel starts to use them.
  tester.showRewardButton = &show;
  tester.isAvailableRewardedText = &label;
  Step();
  EXPECT_EQ(label.text, "IsAvailableRew = True");
  show.onClick.Invoke();
  Step();
  EXPECT_EQ(AdsDump()["shown"], "rewarded");
  // Showing the ad uses up the loaded one, so the label turns to False while it is on screen.
  EXPECT_EQ(label.text, "IsAvailableRew = False");
}

// Keeps the house provider but switches off isUsedMediationSDK in the manager, so the test covers
// a provider that is configured yet not asked for ads.
class NoAdNetworkTest : public AdsTest {
 protected:
  NoAdNetworkTest() { adSettings = {{"ads", {{"provider", "house"}, {"manager", {{"isUsedMediationSDK", false}}}}}}; }
};

TEST_F(NoAdNetworkTest, NothingLoadsAndEveryRewardedButtonStaysGreyed) {
  // Longer than the three-second retry, so a retry started by mistake would show in the count.
  Seconds(4);
  EXPECT_EQ(ads().RewardedLoads(), 0);
  EXPECT_FALSE(Button("MainScreen/OutreachControls/EarnButton").interactable);
  EXPECT_FLOAT_EQ(Alpha("MainScreen/OutreachControls/EarnButton"), 0.6f);
  game().board().AddTime(&game().order(OrderType::Simple));
  Step();
  EXPECT_FALSE(Button("ExtendTimePopup/YesButton").interactable);
  // The offer stops the game while it is open, so it is declined before the sale is tried.
  Script("click ExtendTimePopup/NoButton");
  ParkingPlace& place = WinMadeLot(12000, 3000, 1500);
  place.SetStatus(OrderStatus::REPAIRED);
  FindSellScreen(world())->Init(&place);
  Step();
  EXPECT_FALSE(FindSellScreen(world())->EbayButton()->interactable);
  EXPECT_FLOAT_EQ(Alpha("Online/EbayButton"), 0.6f);
}

// Swaps the house ads for the placeholder, whose panel lives under AdCanvas, so the house()
// helpers have no place in its tests.
class PlaceholderAdsTest : public AdsTest {
 protected:
  PlaceholderAdsTest() { adSettings = {{"ads", {{"provider", "placeholder"}}}}; }
};

TEST_F(PlaceholderAdsTest, ThePanelNamesTheKindAndClosingItPaysNoReward) {
  const int money = StaticData::Gold();
  int completed = 0;
  auto token = HxAdsManager::InterstitialCompleted.Add([&] { ++completed; });
  Click("EarnButton");
  // The dump gives the provider's panel here, not the kind of ad, so the kind is read from the
  // panel's text.
  EXPECT_EQ(AdsDump()["shown"], "placeholder");
  EXPECT_EQ(world().Find("AdCanvas/FakeMessageText")->GetComponent<engine::Text>()->text, "Incentivized");
  Script("click AdCanvas/CloseButton");
  EXPECT_EQ(completed, 1) << "closing the placeholder completes an interstitial, whichever kind was asked";
  EXPECT_EQ(StaticData::Gold(), money);
  ads().ShowInterstitial();
  EXPECT_EQ(world().Find("AdCanvas/FakeMessageText")->GetComponent<engine::Text>()->text, "Interstitial");
  HxAdsManager::InterstitialCompleted.Remove(token);
}

}  // namespace
}  // namespace wrenchly::testing
