// The cheat panel as a tester uses it: opened with Ctrl+Shift+C or the developer overlay's
// action, a car model chosen in its list or typed as an index, and the press that gives the
// first order of the board a job on that model, checked on the board, its card and the save.
#include <optional>

#include "cheats/cheat.h"
#include "cheats/cheat_panel_toggle.h"
#include "core/car_restore.h"
#include "engine/core/dev_actions.h"
#include "engine/core/state_dump.h"
#include "engine/ui/ui.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

class CheatsTest : public GameTest {
 protected:
  void SetUp() override {
    // Seed 2 starts the board's first order on a model the cases below do not choose.
    StartGame(2);
    game().save().SetWithoutTutor(true);
    Step();
  }
  Game game() { return Game{world()}; }
  Order& firstOrder() { return *game().board().Orders().at(0); }
  engine::SceneObject& carsContainer() { return *game().workshop().CarsContainer; }
  std::string ChildCarName(size_t index) {
    return carsContainer().transform().children().at(index)->gameObject().GetComponent<ParametersKeeper>()->CarName;
  }
  nlohmann::json Dump(const char* key) { return engine::StateDump::Build(world())[key]; }
  engine::SceneObject& Panel(const std::string& name) { return *world().Find("Cheats/CheatPanel/" + name, true); }
  template <class T>
  T& Widget(const std::string& name) { return *Panel(name).GetComponent<T>(); }

  void PressShortcut() {
    Script("key left ctrl down\nkey left shift down\nkey c down\nkey c up\nkey left shift up\nkey left ctrl up");
  }
  void OpenPanel() {
    PressShortcut();
    ASSERT_TRUE(Dump("cheats")["shown"].get<bool>());
  }
  // Opens the car list and presses its item `i` where the player sees it.
  void ChooseInList(int i) {
    Click("CarList");
    auto& list = Widget<engine::Dropdown>("CarList");
    ASSERT_TRUE(list.expanded());
    auto& input = world().input();
    input.FeedPointerMove(list.ItemScreenRect(i).center());
    input.FeedPointerDown(0);
    Step();
    input.FeedPointerUp(0);
    Step();
  }
  // Focuses the index field with a click and types `text` into it, as the window feeds keys.
  void TypeIndex(const std::string& text) {
    Click("IndexField");
    Widget<engine::InputField>("IndexField").text.clear();  // a fresh field, as a tester starts over
    engine::EventSystem::Current(world())->FeedText(text);
    Step();
  }
  std::string LastIndexShown() { return Widget<engine::Text>("LastIndex").text; }
  engine::Color ButtonColour() { return Widget<engine::Image>("CreateOrderButton").color; }
};

TEST_F(CheatsTest, TheShortcutTheOverlayActionAndTheCloseButtonOpenAndCloseThePanel) {
  EXPECT_FALSE(Dump("cheats")["shown"].get<bool>()) << "the panel waits hidden";
  Script("key c down\nkey c up");
  EXPECT_FALSE(Dump("cheats")["shown"].get<bool>()) << "a plain C is no shortcut";
  Script("key left ctrl down\nkey c down\nkey c up\nkey left ctrl up");
  EXPECT_FALSE(Dump("cheats")["shown"].get<bool>()) << "Ctrl+C without Shift is no shortcut";

  PressShortcut();
  EXPECT_TRUE(world().Find("Cheats/CheatPanel")->activeInHierarchy());
  PressShortcut();
  EXPECT_FALSE(Dump("cheats")["shown"].get<bool>()) << "the shortcut closes it again";

  ASSERT_TRUE(engine::DevActions::Run("Cheats (Ctrl+Shift+C)", world()));
  Step();
  EXPECT_TRUE(Dump("cheats")["shown"].get<bool>());
  Click("CheatPanel/CloseButton");
  EXPECT_FALSE(Dump("cheats")["shown"].get<bool>());
}

TEST_F(CheatsTest, TheListOffersEveryCarModelInTheOrderTheyStandUnderTheCars) {
  OpenPanel();
  std::vector<std::string> models;
  for (engine::Transform* t : carsContainer().transform().children())
    if (auto* car = t->gameObject().GetComponent<ParametersKeeper>(); car && !IsCarCopy(t->gameObject()))
      models.push_back(car->CarName);
  ASSERT_GE(models.size(), 3u);
  EXPECT_EQ(Dump("cheats")["cars"].get<std::vector<std::string>>(), models)
      << "the orders' copies are not offered a second time";
  EXPECT_EQ(Widget<engine::Text>("CarList/Caption").text, models[0]);
}

TEST_F(CheatsTest, TheThirdNameInTheListGivesTheFirstOrderTheModelAtChildIndexTwo) {
  const std::string wanted = ChildCarName(2);
  ASSERT_NE(firstOrder().CarForOrder()->CarName, wanted) << "the seed must start the first order on another car";
  // By handle: the old job's copy is destroyed by the press.
  const engine::Handle oldCopy = firstOrder().CarForOrder()->gameObject().GetHandle();
  std::vector<ParametersKeeper*> others = {game().board().Orders()[1]->CarForOrder(),
                                           game().board().Orders()[2]->CarForOrder()};
  const int32_t money = StaticData::Gold();

  OpenPanel();
  ChooseInList(2);
  EXPECT_EQ(Widget<engine::Text>("CarList/Caption").text, wanted);
  EXPECT_EQ(LastIndexShown(), "") << "nothing is shown before the first press";
  Click("CreateOrderButton");

  ParametersKeeper* car = firstOrder().CarForOrder();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->CarName, wanted);
  EXPECT_TRUE(IsCarCopy(car->gameObject())) << "the order works on a copy, never on the model";
  EXPECT_FALSE(engine::Object::Alive(oldCopy)) << "the old job's copy goes";
  EXPECT_NEAR(firstOrder().TimeProgress(), firstOrder().TimeLimit(), 0.1f) << "a fresh job with a full countdown";
  EXPECT_EQ(Dump("orders")[0]["car"], wanted);
  EXPECT_EQ(game().board().Orders()[1]->CarForOrder(), others[0]) << "the other orders keep their jobs";
  EXPECT_EQ(game().board().Orders()[2]->CarForOrder(), others[1]);
  EXPECT_EQ(StaticData::Gold(), money) << "the cheat gives no money";
  EXPECT_EQ(ButtonColour(), engine::Color::Red());
  EXPECT_EQ(LastIndexShown(), "2");

  // The board shows the new job on the first card, as the player sees it.
  Click("CheatPanel/CloseButton");
  Click("OrdersButton");
  EXPECT_EQ(world().Find("Screens/MainScreen/OrdersScreen/Cards/SimpleCard/CarName", true)
                ->GetComponent<engine::Text>()->text,
            car->ShowedName);

  // The job is the game's own: it is saved and comes back after a restart.
  StartGame(2);
  Step();
  ASSERT_NE(firstOrder().CarForOrder(), nullptr);
  EXPECT_EQ(firstOrder().CarForOrder()->CarName, wanted);
}

TEST_F(CheatsTest, ATypedIndexIsTrimmedAndTextThatIsNoNumberKeepsTheIndex) {
  OpenPanel();
  TypeIndex(" 1 ");
  EXPECT_EQ(Dump("cheats")["index"], 1);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "is not a whole number"));

  for (const char* bad : {"abc", "1x", " ", "1 2"}) {
    TypeIndex(bad);
    EXPECT_EQ(Dump("cheats")["index"], 1) << "'" << bad << "'";
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The car index 'abc' is not a whole number; the cheat keeps index 1"));

  Click("CreateOrderButton");
  EXPECT_EQ(firstOrder().CarForOrder()->CarName, ChildCarName(1));
  EXPECT_EQ(LastIndexShown(), "1");
}

TEST_F(CheatsTest, DigitsTypedIntoTheIndexFieldAreTextNotWorkshopKeys) {
  OpenPanel();
  const GameMode mode = GameManager::Instance(world())->CurrentGameMode();
  Click("IndexField");
  // The window sends a key press and the character it types, in the same frame.
  world().input().FeedKey("2", true);
  engine::EventSystem::Current(world())->FeedText("2");
  Step();
  world().input().FeedKey("2", false);
  Step();
  EXPECT_EQ(Dump("cheats")["index"], 2);
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), mode) << "the \"2\" went to the workshop as well";
}

TEST_F(CheatsTest, AnIndexWithNoCarModelBehindItIsRefusedAndThePressDoesNothing) {
  OpenPanel();
  const size_t models = Dump("cheats")["cars"].size();
  ASSERT_GT(carsContainer().transform().childCount(), models) << "the orders' copies stand after the models";
  const struct {
    std::string typed;
    const char* logged;
  } cases[] = {
      {"99", "outside the"},
      {"-1", "outside the"},
      {std::to_string(models), "which is not a car model"},  // the first copy an order works on
  };
  for (const auto& c : cases) {
    ParametersKeeper* before = firstOrder().CarForOrder();
    const engine::Color colour = ButtonColour();
    TypeIndex(c.typed);
    Click("CreateOrderButton");
    EXPECT_EQ(firstOrder().CarForOrder(), before) << c.typed;
    EXPECT_EQ(ButtonColour(), colour) << c.typed << ": the button stays as it was";
    EXPECT_EQ(LastIndexShown(), "") << c.typed;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The cheat's car index " + c.typed)) << c.typed;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.typed;
  }
}

TEST(CheatIndexText, ParsesAWholeDecimalNumberWithBlanksAround) {
  const struct {
    const char* text;
    std::optional<int32_t> index;
  } cases[] = {
      {"0", 0},        {" 1 ", 1},      {"\t7\n", 7},  {"-2", -2},      {"+4", 4},
      {"2147483647", 2147483647},       {"", {}},      {"   ", {}},      {"1 2", {}},
      {"0x1", {}},     {"1.0", {}},     {"+-1", {}},   {"+", {}},       {"2147483648", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCarIndex(c.text), c.index) << "'" << c.text << "'";
}

}  // namespace
}  // namespace wrenchly::testing
