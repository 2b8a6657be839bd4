// Screens as a new player meets them: every complaint of a car listed, the auction and sell
// screens in the player's language, and a car parked from the task list in any workshop mode.
#include <regex>

#include "localization/localization_service.h"
#include "localization/ui_localization.h"
#include "screens/main_screen.h"
#include "screens/workshop_screens.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

// Checks symptom lists and workshop modes in this fixture, and the interface language in a second
// one further down. ShownLines turns a list on screen into its texts while checking the layout, so
// a test can compare the result directly with the complaints of the order or the place. CardOf
// finds the board card that belongs to an order. The tests set up an order or a won car, reach a
// screen by script and compare it with the game's own data.
class PlayerScreensTest : public PlayerTest {
 protected:
  // The texts of the lines shown under a symptom list, in order, and that no two shown lines
  // overlap and all lie inside the list's box.
  std::vector<std::string> ShownLines(const std::string& list) {
    engine::SceneObject* view = world().Find(list);
    EXPECT_NE(view, nullptr) << list;
    if (!view) return {};
    const engine::Rect box = view->GetComponent<engine::RectTransform>()->ScreenRect();
    std::vector<std::string> texts;
    std::vector<engine::Rect> rects;
    // The lines hang under the view's first child. That child may hold other labels too, so only
    // objects whose names begin with "Line" are taken.
    for (engine::Text* line : view->transform().GetChild(0).gameObject().GetComponentsInChildren<engine::Text>(false)) {
      if (line->gameObject().name().rfind("Line", 0) != 0) continue;
      const engine::Rect r = line->rectTransform()->ScreenRect();
      // Each line is compared with all the earlier ones. Lines that merely touch intersect with
      // height 0 and pass; a line from 95 to 115 against one from 110 to 130 shares 5 and fails.
      for (const engine::Rect& other : rects)
        EXPECT_LE(engine::Rect::Intersect(r, other).height, 0.0f) << line->text << " overlaps the line above";
      // Only the first nine lines must lie inside the box, with half a pixel of tolerance; from
      // the tenth on, a line may fall outside the view. The y axis points up, so a smaller y means
      // lower.
      if (texts.size() < 9) {
        EXPECT_GE(r.y, box.y - 0.5f) << line->text << " hangs below the list";
        EXPECT_LE(r.yMax(), box.yMax() + 0.5f) << line->text;
      }
      rects.push_back(r);
      texts.push_back(line->text);
    }
    return texts;
  }
  // Matches by address, so the order must be the very object on the board. The bound of 3 keeps
  // the index inside the card names. When nothing matches, the failure is recorded and a valid
  // name is returned so that the script can still run.
  std::string CardOf(const Order& order) {
    const char* cards[] = {"SimpleCard", "MediumCard", "HardCard"};
    auto orders = game().board().Orders();
    for (size_t i = 0; i < orders.size() && i < 3; ++i)
      if (orders[i] == &order) return cards[i];
    ADD_FAILURE() << "the order has no card";
    return "SimpleCard";
  }
};

TEST_F(PlayerScreensTest, AHardOrderListsEveryComplaintInItsDetailsAndTaskList) {
  Order& hard = game().order(OrderType::Hard);
  const std::vector<std::string> complaints = hard.BreakingsList();
  // The test only means something for a long list, so it stops if the hard order has fewer than
  // seven complaints.
  ASSERT_GE(complaints.size(), 7u);
  Script("click OrdersButton\nclick " + CardOf(hard));
  EXPECT_EQ(ShownLines("OrderDetails/Symptoms"), complaints);
  // Taking the order moves on to the task list, where the same complaints must appear in the same
  // order.
  Script("click OrderDetails/RepairButton\nwait 1.2\nclick MainScreen/LeftPanel/TaskListButton");
  ASSERT_TRUE(Shown("Screens/TaskList"));
  EXPECT_EQ(ShownLines("TaskList/Symptoms"), complaints);
  // A smaller order afterwards shows only its own lines.
  Script("click TaskList/CloseButton\nclick OrdersButton\nclick " + CardOf(game().order(OrderType::Simple)));
  EXPECT_EQ(ShownLines("OrderDetails/Symptoms"), game().order(OrderType::Simple).BreakingsList());
}

TEST_F(PlayerScreensTest, AnAuctionCarsTaskListNamesEveryBrokenPart) {
  // A lot with twelve broken parts, more than the list has lines.
  StaticData::SetGold(50000);
  AuctionSlot& lot = MadeLot(auction(0), 12000, 3000, 1500);
  // The lot's own broken parts are replaced by the first twelve parts of the model that are not
  // body parts.
  lot._auctionCar._brokenParts.clear();
  for (CarPart* part : model("Sputnik").gameObject().GetComponentsInChildren<CarPart>(true))
    if (part->parttype != CarPart::PartType::BodyPart && lot._auctionCar._brokenParts.size() < 12)
      lot._auctionCar._brokenParts.emplace_back(*part);
  // The bid and the buy are called directly, since only the resulting car matters here and not the
  // auction's buttons.
  lot.OnBid(nullptr);
  auction(0).OnBuy();
  ParkingPlace& place = game().place(0);
  ASSERT_TRUE(place.IsAuctionOrder());
  // Makes sure all twelve parts reached the parking place, so that a short list on screen can only
  // be the screen's doing.
  ASSERT_EQ(place.BreakingList().size(), 12u);
  game().parking().ToRepair(&place);
  StepSeconds(1.2f);
  Script("click MainScreen/LeftPanel/TaskListButton");
  EXPECT_EQ(ShownLines("TaskList/Symptoms"), place.BreakingList());
}

// Leaving the car from the task list ends the work on it, whatever the workshop was doing: the
// garage's own mode, screen and room.
TEST_F(PlayerScreensTest, ParkingFromTheTaskListReturnsToTheGarageFromEveryMode) {
  // With no room objects the check below would be true without looking at anything, so an empty
  // list stops the test first.
  ASSERT_FALSE(gui().Enviropment().empty());
  for (const auto& ref : gui().Enviropment()) ASSERT_NE(ref.Get(), nullptr) << "a room object is missing";
  auto roomShown = [&] {
    for (const auto& ref : gui().Enviropment())
      if (!ref->activeInHierarchy()) return false;
    return true;
  };
  ASSERT_NE(TakeOrder(), nullptr);
  ASSERT_TRUE(roomShown());
  struct Case {
    GameMode mode;
    const char* clicks;
  } cases[] = {{GameMode::Unmount, ""},
               {GameMode::Mount, "click UnmountButton"},
               {GameMode::ShowDetails, "click ShowPartsButton"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.mode));
    // Each case ends with the car parked, so from the second one on it is fetched back from its
    // slot before the mode is set.
    if (!core().Car) Script("click ParkingButton\nclick Slot1\nwait 1.2");
    ASSERT_NE(core().Car.Get(), nullptr);
    Script(std::string("click ShowDetailsButton\n") + c.clicks);
    ASSERT_EQ(Mode(), c.mode);
    EXPECT_FALSE(roomShown()) << "the room stands in the way of the parts";
    Script("click UnmountScreen/Tools/TaskListButton\nclick TaskList/SimpleOrderContainer/ParkButton1");
    EXPECT_EQ(Mode(), GameMode::Garage);
    EXPECT_EQ(core().Car.Get(), nullptr);
    EXPECT_TRUE(Shown("Screens/MainScreen"));
    EXPECT_FALSE(Shown("Screens/UnmountScreen"));
    EXPECT_FALSE(Shown("Screens/UnmountCanvas"));
    EXPECT_FALSE(Shown("Screens/MainScreen/LeftPanel"));
    EXPECT_TRUE(Shown("Screens/MainScreen/OrdersButton"));
    EXPECT_TRUE(roomShown());
    // The lift is empty and the place still has the car: parking moves it and does not give up the
    // order.
    EXPECT_NE(game().place(0).CarForOrder(), nullptr) << "the place keeps its car";
  }
}

class InterfaceLanguageTest : public PlayerTest {
 protected:
  // The language is put back before the base class tears the game down, while the service can
  // still be reached through the world, so a test's choice is not left set.
  void TearDown() override {
    LocalizationService::Instance(world()).SetLocalizationName("English");
    PlayerTest::TearDown();
  }
  // Collects the keyed labels under a screen, hidden ones included, so the screen need not be
  // open.
  std::vector<UILocalization*> Keyed(const std::string& screen) {
    return world().Find(screen, true)->GetComponentsInChildren<UILocalization>(true);
  }
};

// Every fixed text of the auction and sell screens comes from the language files: what is left
// without a key is filled in by the game (numbers, names, times).
TEST_F(InterfaceLanguageTest, TheAuctionAndSellScreensHaveNoFixedWords) {
  // Two letters in a row count as a word: "00:59" and "1500" pass, "Buy" does not.
  const std::regex word("[A-Za-zА-Яа-яЁё]{2,}");
  for (const char* screen : {"Screens/AuctionScreen", "Screens/SellScreen"}) {
    // A screen whose labels had lost their keys would give a short list here, so a minimum number
    // is asked for as well.
    EXPECT_GT(Keyed(screen).size(), 10u) << screen;
    for (engine::Text* label : world().Find(screen, true)->GetComponentsInChildren<engine::Text>(true))
      if (!label->GetComponent<UILocalization>()) {
        EXPECT_FALSE(std::regex_search(label->text, word)) << label->gameObject().Path() << ": " << label->text;
      }
  }
}

TEST_F(InterfaceLanguageTest, TheAuctionAndSellScreensSpeakThePlayersLanguage) {
  StaticData::SetGold(50000);
  MadeLot(auction(0), 12000, 3000, 1500);
  // The lot is won before either screen is opened, which gives the sell screen a car to show in
  // both languages.
  auction(0).Slot(0)->OnBid(nullptr);
  auction(0).OnBuy();
  game().place(0).SetStatus(OrderStatus::REPAIRED);
  struct Case {
    const char* language;
    const char* buy;
    const char* sellNow;
  } cases[] = {{"Russian", "Купить", "Продать сейчас"}, {"English", "Buy", "Sell now"}};
  // Russian comes first and English second, so the second round also shows that labels already
  // translated change back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    LocalizationService::Instance(world()).SetLocalizationName(c.language);
    Script("click MapButton\nclick MapButton1");
    EXPECT_EQ(Text("AuctionScreen/BuyButton/Label"), c.buy);
    Script("click AuctionScreen/BackButton\nclick MapScreen/BackButton");
    OpenSellScreen(world(), &game().place(0));
    Step();
    EXPECT_EQ(Text("Quick/QuickButton/Label"), c.sellNow);
    for (const char* screen : {"Screens/AuctionScreen", "Screens/SellScreen"})
      for (UILocalization* label : Keyed(screen)) {
        std::string expected = LocalizationService::Instance(world()).GetTextByKey(label->Key());
        // MissingKeyText gives the text that stands for an unknown key, so any other answer means
        // the key was found.
        EXPECT_NE(expected, MissingKeyText(label->Key())) << label->Key();
        if (label->gameObject().activeInHierarchy()) {
          std::string shown = label->GetComponent<engine::Text>()->text;
          // Looks for a backslash followed by the letter n, two characters, which would mean a
          // line break from the language file reached the screen as plain text.
          EXPECT_EQ(shown.find("\\n"), std::string::npos) << label->Key();
          EXPECT_FALSE(shown.empty()) << label->Key();
        }
      }
    Script("click SellScreen/BackButton");
  }
}

// Goes through every keyed label in the world, hidden ones included, once per language. The
// failure message gives the language, the path and the key, which is enough to find the entry to
// add.
TEST_F(InterfaceLanguageTest, EveryKeyOfTheInterfaceIsInBothLanguageFiles) {
  auto& words = LocalizationService::Instance(world());
  for (const char* language : {"English", "Russian"}) {
    words.SetLocalizationName(language);
    for (UILocalization* label : world().FindAllOf<UILocalization>(true)) {
      EXPECT_NE(words.GetTextByKey(label->Key()), MissingKeyText(label->Key()))
          << language << ": " << label->gameObject().Path() << " (" << label->Key() << ")";
    }
  }
}

}  // namespace
}  // namespace wrenchly::testing
