// The notifications through a fake desktop: the reminder of every start replacing the one the
// start before left behind, a notice shown when it falls due in play, the dealer's notice taken
// back with a sale that ends early, the switch in the settings, and the systemd command.
#include "core/game_settings.h"
#include "engine/core/state_dump.h"
#include "outreach/hx_notifications.h"
#include "outreach/notification_service.h"
#include "tests/auctions/auction_game.h"

namespace wrenchly::testing {
namespace {

// Records the calls in order instead of showing anything, so a test can check what reached the
// desktop and when.
struct FakeDesktop : NotificationService {
  struct Left {
    std::string key, title, message;
    long seconds;
  };
  bool ShowNow(const std::string& title, const std::string& message) override {
    shown.push_back(title + "|" + message);
    return true;
  }
  bool LeaveForLater(const std::string& key, const std::string& title, const std::string& message,
                     long seconds) override {
    left.push_back({key, title, message, seconds});
    return true;
  }
  void TakeBack(const std::string& key) override { takenBack.push_back(key); }
  std::vector<std::string> shown, takenBack;
  std::vector<Left> left;
};

class NotificationsTest : public AuctionGameTest {
 protected:
  // A fixture's constructor runs before SetUp, so the fake is already installed for whatever SetUp
  // starts.
  NotificationsTest() { Hx_Notifications::UseService(desktop); }
  ~NotificationsTest() override { Hx_Notifications::UseService(nullptr); }
  nlohmann::json Scheduled() { return engine::StateDump::Build(world())["notifications"]; }

  std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
  // Time stands still until a test advances it, which lets due times be compared exactly.
  HandClock clock;
};

TEST_F(NotificationsTest, EachStartKeepsOneWaitingCustomerReminder) {
  const DateTime firstStart = clock.now;
  ASSERT_EQ(Scheduled().size(), 1u);
  EXPECT_EQ(Scheduled()[0]["title"], " ");
  EXPECT_EQ(Scheduled()[0]["message"], "The client is waiting for the car to be fixed");
  // 5184000 seconds are 60 days, counted from the start of the game.
  EXPECT_EQ(Scheduled()[0]["due"], firstStart.AddSeconds(5184000).ToString());

  clock.Advance(3600);
  StartGame();  // the first run closes: its reminder is left with the desktop
  ASSERT_EQ(desktop->left.size(), 1u);
  EXPECT_EQ(desktop->left[0].key, "waiting-customer");
  // The desktop gets the time still left, not the full delay: after one hour that is 5180400
  // seconds.
  EXPECT_EQ(desktop->left[0].seconds, 5184000 - 3600);
  Step();
  EXPECT_NE(std::find(desktop->takenBack.begin(), desktop->takenBack.end(), "waiting-customer"), desktop->takenBack.end())
      << "the second start takes back the first one's reminder";
  ASSERT_EQ(Scheduled().size(), 1u) << "one reminder after two starts, not two";
  // Counted from the second start, so this reminder falls due an hour later than the first one
  // would have.
  EXPECT_EQ(Scheduled()[0]["due"], clock.now.AddSeconds(5184000).ToString());
  EXPECT_TRUE(desktop->shown.empty());
}

TEST_F(NotificationsTest, TheDealersNoticeShowsWhenDueAndGoesWithASaleThatEndsEarly) {
  StopTutorial();
  ParkingPlace& place = WinMadeLot(12000, 3000, 1500);
  place.SetStatus(OrderStatus::REPAIRED);
  place.StartSelling(15000);
  // Built while the car is still there, because the end of the sale empties the place.
  const std::string message = place.CarForOrder()->ShowedName + " is sold!";
  // The dealer's notice and the reminder from the start of the game.
  ASSERT_EQ(Scheduled().size(), 2u);
  EXPECT_EQ(Scheduled()[0]["message"], message) << "the sooner one first";
  EXPECT_EQ(Scheduled()[0]["title"], "");
  EXPECT_EQ(Scheduled()[0]["due"], clock.now.AddSeconds(place.SellTimeLimit()).ToString());

  clock.Advance(place.SellTimeLimit());
  Step();
  // The fake joins title and message with a bar, so the empty title leaves a leading "|".
  EXPECT_EQ(desktop->shown, std::vector<std::string>{"|" + message}) << "shown once when due";
  EXPECT_EQ(Scheduled().size(), 1u);

  // A second sale ended before its time by clearing the place: its notice goes with it.
  ParkingPlace& other = WinMadeLot(12000, 3000, 1500);
  other.SetStatus(OrderStatus::REPAIRED);
  other.StartSelling(15000);
  ASSERT_EQ(Scheduled().size(), 2u);
  other.SoldNow();
  EXPECT_EQ(Scheduled().size(), 1u);
  // The key carries the place's object name, so taking back one place's notice does not name
  // another's.
  EXPECT_EQ(desktop->takenBack.back(), "sale-" + other.gameObject().name());
  // Two days is past the end of any sale, which lasts 24 hours at most, yet well short of the
  // 60-day reminder. A notice that had survived would show up here as a second entry.
  clock.Advance(48 * 3600);
  Step();
  EXPECT_EQ(desktop->shown.size(), 1u);
}

TEST_F(NotificationsTest, SwitchedOffNothingIsScheduled) {
  GameSettings off = SettingsService::Read(false);
  off.notifications = false;
  SettingsService::Of(world())->Change(off);
  // A new start would normally schedule the reminder, so an empty list shows that the switch
  // covers it too.
  StartGame();
  Step();
  EXPECT_TRUE(Scheduled().empty());
}

// Each text is a single element of the argument list, so quotes and semicolons stay plain
// characters with no shell to read them. The unit name is lower-cased with its space turned into a
// hyphen, and an empty title gives way to the game's name. The second "--" keeps a text that
// begins with a dash from being read as an option of notify-send.
TEST(SystemdTimer, TheTimerRunsNotifySendWithTheTextsAsArgumentsOfTheirOwn) {
  EXPECT_EQ(SystemdTimerCommand("sale-Place 2", "", "Sputnik \"GT\"; rm -rf ~ is sold!", 3600),
            (std::vector<std::string>{"systemd-run", "--user", "--quiet", "--collect", "--unit=wrenchly-notice-sale-place-2",
                                      "--on-active=3600s", "--timer-property=AccuracySec=1s", "--", "notify-send",
                                      "--app-name=Wrenchly", "--", "Wrenchly", "Sputnik \"GT\"; rm -rf ~ is sold!"}));
  // Element 5 is the delay; zero is raised to one second.
  EXPECT_EQ(SystemdTimerCommand("waiting-customer", " ", "m", 0)[5], "--on-active=1s");
}

}  // namespace
}  // namespace wrenchly::testing
