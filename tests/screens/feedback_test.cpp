// What the screens say back to the player, on the real content: the workshop's tip drawn and
// fading, what an order pays and how long it has left, the charge of a failed order, the sale's
// sum, the shop's offer, broken parts marked, the complaints ticked, the clicks, the
// celebration and the mode tabs.
#include <algorithm>
#include <string>
#include <vector>

#include "core/static_data.h"
#include "core/widgets.h"
#include "engine/audio/audio_source.h"
#include "localization/localization_service.h"
#include "orders/order.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/symptom_lines.h"
#include "screens/workshop_screens.h"
#include "tests/screens/player_fixture.h"
#include "trade/inventory_screen.h"
#include "trade/storage_screen.h"

namespace wrenchly::testing {
namespace {

// Plays the workshop, the orders and the sale through scripted clicks and touches, then reads
// labels, colours, active flags and play counts back from the scene. The helpers look for parts in
// two places: under core().Car for what is mounted, and in core().InactiveCarParts() for loose
// parts and placeholders. A test that works on parts starts with TakeOrder, because those lookups
// need a car on the lift. Within a test each script starts on the screen where the last one ended,
// so the steps depend on their order.
class FeedbackTest : public PlayerTest {
 protected:
  engine::Text* Label(const std::string& path) {
    engine::SceneObject* o = world().Find(path, true);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
  // Alpha is set to 1 so that a label caught in a fade still compares equal on its red, green and
  // blue. A wrong path fails the test here and returns a default colour instead of dereferencing
  // null.
  engine::Color ColorOf(const std::string& path) {
    engine::Text* label = Label(path);
    EXPECT_NE(label, nullptr) << path;
    return label ? engine::Color{label->color.r, label->color.g, label->color.b, 1} : engine::Color{};
  }
  // A missing part throws rather than returning null, so callers can use the reference without a
  // check.
  CarPart& OnCar(const std::string& name) {
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false))
      if (p->gameObject().name() == name) return *p;
    throw std::runtime_error(name + " is not on the car");
  }
  // A placeholder is told by two things together, the IsFake flag and the part's name with "_FAKE"
  // added: "Wheel_FrontLeft" is looked up as "Wheel_FrontLeft_FAKE". Empty references are skipped,
  // and the result is null when nothing matches, so callers assert on it before use.
  CarPart* Placeholder(const std::string& name) {
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && p->IsFake() && p->gameObject().name() == name + "_FAKE") return p;
    return nullptr;
  }
  // Replaces one part with a new one from the shop, putting back what had to come off for it.
  void Replace(CarPart& part) {
    std::vector<CarPart*> removed;
    UnmountWithDependants(core(), part, removed);
    // Walked backwards, so what came off last goes back first. With removed holding {a, part}, the
    // new part is mounted before a, which had to come off to free it.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
      CarPart* p = *it;
      if (p == &part) {
        // The old part stays loose and its bought twin is mounted in its place. A failed assertion
        // leaves only this helper, not the test that called it, so the caller has to look at
        // HasFatalFailure afterwards.
        ASSERT_TRUE(core().BuyFittingPart(part, 0)) << core().TextToShow;
        // The purchase is picked up as the last entry of the list, so nothing else may be added to
        // it between the buy and this line.
        p = core().InactiveCarParts().back().Get();
      }
      // The check comes before the mount, and when it refuses, TextToShow goes into the failure
      // message as the workshop's own reason.
      ASSERT_TRUE(core().CheckOnMount(p, true)) << core().TextToShow;
      core().MountPart(p, true);
    }
  }
  // The count runs from the start of the game, so a test either knows the total or compares with a
  // count taken earlier. The path must name an object with an AudioSource.
  int Plays(const std::string& path) { return world().Find(path, true)->GetComponent<engine::AudioSource>()->PlayCount(); }
};

TEST_F(FeedbackTest, TheWorkshopsTipIsDrawnForARefusalAndAConfirmationAndFades) {
  TakeOrder();
  Script("click ShowDetailsButton\ntouch-part EngineBlock\ntouch-part EngineBlock");
  ASSERT_TRUE(Shown("Screens/TipBox"));
  EXPECT_EQ(Text("Screens/TipBox/TipText"), "Unmount Crankshaft first!");
  // The width is compared with the workshop's own boxwidth rather than a fixed number, and only as
  // a lower bound, since a long wording may widen the box.
  const float width = world().Find("Screens/TipBox")->GetComponent<engine::RectTransform>()->sizeDelta.x;
  EXPECT_GE(width, static_cast<float>(core().boxwidth)) << "the box the workshop asks for, or wider";
  engine::Text* text = Label("Screens/TipBox/TipText");
  Step(10);
  EXPECT_FLOAT_EQ(text->color.a, 1) << "in within a few frames";
  // The waits bracket the tip's life. After the tenth frame it is still partly visible at 2.8
  // seconds and gone at 2.8 + 0.4 = 3.2 seconds, so a change to its duration or its fade has to be
  // matched here.
  StepSeconds(2.8f);
  EXPECT_GT(text->color.a, 0);
  EXPECT_LT(text->color.a, 1) << "fading in its last half second";
  StepSeconds(0.4f);
  EXPECT_FALSE(Shown("Screens/TipBox"));

  // The first tip has closed by now, so this also shows that the same box opens again for a second
  // message, this time a confirmation.
  Script("touch-part Wheel_FrontLeft\nclick ShopPanel/BuyButton");
  ASSERT_TRUE(Shown("Screens/TipBox"));
  EXPECT_EQ(Text("Screens/TipBox/TipText"), "Front left wheel added to garage");
}

// In Russian the same tips read in Russian, the part named in Russian too, in a box grown to
// the longer wording.
TEST_F(FeedbackTest, TheTipSpeaksThePlayersLanguage) {
  LocalizationService::Instance(world()).SetLocalizationName("Russian");
  TakeOrder();
  Script("click ShowDetailsButton\ntouch-part EngineBlock\ntouch-part EngineBlock");
  // The core keeps its message in English and only the box shows the translation. Both are
  // checked, so a failure tells whether the message or its translation went wrong.
  ASSERT_EQ(core().TextToShow, "Unmount Crankshaft first!");
  EXPECT_EQ(Text("Screens/TipBox/TipText"), "Сначала снимите: Коленвал");
  Script("touch-part Wheel_FrontLeft\nclick ShopPanel/BuyButton");
  ASSERT_EQ(core().TextToShow, "Front left wheel added to garage");
  EXPECT_EQ(Text("Screens/TipBox/TipText"), "Колесо спереди слева — теперь в гараже");
  // The factor 38 / 32 is 1.1875, so a boxwidth of 320 would ask for at least 380. The cast comes
  // first, which keeps the whole calculation in float.
  EXPECT_GE(world().Find("Screens/TipBox")->GetComponent<engine::RectTransform>()->sizeDelta.x,
            static_cast<float>(core().boxwidth) * 38 / 32);
}

TEST_F(FeedbackTest, AnOrdersRewardShowsOnItsCardAndInItsDetails) {
  Script("click OrdersButton");
  struct Case {
    const char* card;
    OrderType type;
  };
  for (Case c : {Case{"SimpleCard", OrderType::Simple}, Case{"MediumCard", OrderType::Medium},
                 Case{"HardCard", OrderType::Hard}}) {
    SCOPED_TRACE(c.card);
    // The expected figure comes from the order itself, so the card and the details are both held
    // to the same source and not just to each other.
    const std::string reward = std::to_string(game().order(c.type).Reward());
    EXPECT_EQ(Text(std::string("Cards/") + c.card + "/RewardValue"), reward);
    Script(std::string("click ") + c.card);
    EXPECT_EQ(Text("OrderDetails/Stakes/RewardValue"), reward);
    Script("click OrderDetails/CloseButton");
  }
}

// Every countdown the player reads goes red in its last minute, and not before.
TEST_F(FeedbackTest, CountdownsTurnRedUnderAMinute) {
  TakeOrder();
  // Two clocks are involved: an order waiting on the board counts down on the Order, while one
  // already taken counts down on its parking place. Each case below sets the clock its label
  // reads.
  ParkingPlace& place = *game().parking().currentSlotInWork.Get();
  Order& waiting = game().order(OrderType::Medium);
  struct Case {
    const char* label;
    std::string open;
    std::function<void(float)> setTime;
  };
  // The scripts form one path, each starting on the screen the case before it left open, so the
  // cases cannot be reordered or run alone.
  const Case cases[] = {
      {"Cards/MediumCard/TimerLabel", "click OrdersButton", [&](float t) { waiting.SetTimeProgress(t); }},
      {"OrderDetails/OrderTime", "click MediumCard", [&](float t) { waiting.SetTimeProgress(t); }},
      {"SimpleOrderContainer/OrderTime", "click OrderDetails/CloseButton\nclick OrdersScreen/BackButton\nclick TaskListButton",
       [&](float t) { place.SetTimeProgress(t); }},
      {"Slot1/Countdown", "click TaskList/CloseButton\nclick ParkingButton", [&](float t) { place.SetTimeProgress(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Script(c.open);
    // 600 seconds is well clear of the last minute and must give the normal colour; 59.5 is just
    // inside it and must give the negative one. Two frames pass after each change so that the
    // label can pick it up.
    c.setTime(600);
    Step(2);
    EXPECT_EQ(ColorOf(c.label), TextColor());
    c.setTime(59.5f);
    Step(2);
    EXPECT_EQ(ColorOf(c.label), NegativeColor());
  }
  // The last case left the place with just under 59.5 seconds, so the minutes must read 00.
  EXPECT_EQ(Text("Slot1/Countdown").substr(0, 3), "00:");
}

TEST_F(FeedbackTest, AFailedOrderSaysWhatItCharged) {
  TakeOrder();
  std::vector<CarPart*> removed;
  // The wheel is off when the time runs out, and that is the state in which the charge below is
  // expected to be above zero.
  UnmountWithDependants(core(), OnCar("Wheel_FrontLeft"), removed);
  const int before = StaticData::Gold();
  // Half a second is left on the clock, and the sixty frames that follow carry the order past its
  // deadline.
  game().parking().currentSlotInWork->SetTimeProgress(0.5f);
  Step(60);
  ASSERT_TRUE(IsShown(gui().LosePopup()));
  // The charge is measured from the player's gold, not worked out again from prices: 1000 falling
  // to 880 would make it 120, and the popup must then read "-120".
  const int charged = before - StaticData::Gold();
  EXPECT_GT(charged, 0);
  EXPECT_EQ(Text("LosePopup/ChargedText"), "-" + std::to_string(charged));
}

TEST_F(FeedbackTest, APaidRepairAndAWonLotAreCelebrated) {
  TakeOrder();
  Script("touch-part Hood");
  // The panel has to be open before the repair, or the later check that it closed would prove
  // nothing.
  ASSERT_TRUE(ShopPanelShown());
  Celebration& burst = *gui().CelebrationComponent();
  RepairCarInWorkshop(core());
  // A fatal failure inside the repair helper returns only from the helper, so the test stops here
  // itself.
  ASSERT_FALSE(HasFatalFailure());
  Step();
  ASSERT_TRUE(IsShown(gui().RepairComplete() ? &gui().RepairComplete()->gameObject() : nullptr));
  EXPECT_FALSE(ShopPanelShown()) << "the paid job leaves nothing to buy";
  EXPECT_TRUE(burst.Playing());
  EXPECT_TRUE(Shown("Screens/Celebration"));
  EXPECT_EQ(Plays("Screens/Celebration"), 1) << "a fanfare of its own";
  Step(120);  // the popup holds the game still; the confetti falls on the real clock
  EXPECT_FALSE(burst.Playing());
  EXPECT_FALSE(Shown("Screens/Celebration"));
  Script("click RepairCompletePopup/CloseButton");

  // The popup is closed first because it holds the game still. The same confetti serves both
  // events, so its own count reaches 2, while the audio count on that object stays at 1.
  WinMadeLot(12000, 3000, 1500);
  EXPECT_EQ(burst.PlayCount(), 2);
  EXPECT_EQ(Plays("Screens/Celebration"), 1) << "a won lot has its own sound";
}

TEST_F(FeedbackTest, EveryButtonTheEventSystemClicksMakesASound) {
  // Sounds may have played before this point, so the check is on the difference: three clicks must
  // add exactly three.
  const int before = Plays("Screens");
  Script("click OrdersButton\nclick SimpleCard\nclick OrderDetails/CloseButton");
  EXPECT_EQ(Plays("Screens"), before + 3);
}

TEST_F(FeedbackTest, TheModeTabsSwitchTheWorkshopsMode) {
  TakeOrder();
  Script("click ShowDetailsButton");
  struct Case {
    const char* tab;
    GameMode mode;
    const char* toolButton;  // the tool bar's mode button then shown
  };
  // ShowDetailsButton leaves the workshop in Unmount mode, so that tab comes last and every click
  // in the list really changes the mode. Mount and ShowParts are expected to show the same tool
  // button.
  for (Case c : {Case{"Mount", GameMode::Mount, "Tools/MountButton"},
                 Case{"ShowParts", GameMode::ShowDetails, "Tools/MountButton"},
                 Case{"Unmount", GameMode::Unmount, "Tools/UnmountButton"}}) {
    SCOPED_TRACE(c.tab);
    Script(std::string("click UnmountScreen/Modes/") + c.tab);
    EXPECT_EQ(Mode(), c.mode);
    EXPECT_TRUE(Shown(std::string("UnmountScreen/") + c.toolButton));
  }
}

TEST_F(FeedbackTest, TheShopPanelOffersTheNewPartByNameAndStepsOnlyThroughSeveral) {
  TakeOrder();
  Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft");
  ASSERT_TRUE(ShopPanelShown());
  EXPECT_EQ(Text("ShopPanel/NameValueLabel"), OnCar("Wheel_FrontLeft").showedname);
  EXPECT_FALSE(Shown("ShopPanel/LeftArrow"));
  EXPECT_FALSE(Shown("ShopPanel/RightArrow"));
  // Two loose wheels for one place in mount mode: the arrows step between them.
  Script("touch-part Wheel_FrontLeft\nhold-part Wheel_FrontLeft 0.7\nclick ShopPanel/BuyButton\nclick UnmountButton");
  ASSERT_EQ(Mode(), GameMode::Mount);
  // In mount mode an empty place is stood for by its placeholder part, and the shop panel is
  // opened for that. The two wheels to step through are the one that came off the car and the one
  // just bought.
  CarPart* place = Placeholder("Wheel_FrontLeft");
  ASSERT_NE(place, nullptr);
  gui().ShowShopPart(core().ParamsKeeper(), place);
  EXPECT_TRUE(Shown("ShopPanel/LeftArrow"));
  EXPECT_TRUE(Shown("ShopPanel/RightArrow"));

  // The broken disk: the offer is a new one, whatever the condition of the disk on the car.
  Script("click UnmountScreen/Modes/Unmount");
  CarPart& disk = OnCar("BrakeDisk_FrontLeft");
  ASSERT_TRUE(disk.IsBroken());
  // Without a worn disk on the car the 100% below could be the disk's own condition and would say
  // nothing about the offer.
  ASSERT_LT(disk.Condition(), 100);
  gui().ShowShopPart(core().ParamsKeeper(), &disk);
  EXPECT_EQ(Text("ShopPanel/NameValueLabel"), disk.showedname);
  EXPECT_EQ(Text("ShopPanel/ConditionValueLabel"), "100%");
}

TEST_F(FeedbackTest, BrokenPartsAreMarkedBrokenInTheStorageAndTheInventory) {
  TakeOrder();
  CarPart& disk = OnCar("BrakeDisk_FrontLeft");
  std::vector<CarPart*> removed;
  UnmountWithDependants(core(), disk, removed);
  // After this there are two front left disks off the car, the broken one and its new replacement,
  // which is what the storage counts below rely on.
  ASSERT_TRUE(core().BuyFittingPart(disk, 0));
  // Compares a card with the part behind it: the colour of the condition and the badge must both
  // follow IsBroken. Alpha is levelled to 1 so that only the hue counts.
  auto expectMarked = [&](engine::SceneObject& card, const CarPart& part) {
    SCOPED_TRACE(card.Path());
    engine::Text* condition = card.transform().Find("ConditionValueLabel")->gameObject().GetComponent<engine::Text>();
    engine::Color c = condition->color;
    c.a = 1;
    EXPECT_EQ(c, part.IsBroken() ? NegativeColor() : PositiveColor());
    EXPECT_EQ(card.transform().Find("BrokenBadge")->gameObject().activeSelf(), part.IsBroken());
  };
  CarPart* place = Placeholder("BrakeDisk_FrontLeft");
  ASSERT_NE(place, nullptr);
  gui().OpenStorageFor(place);
  Step();
  int broken = 0, sound = 0;
  for (StorageItem* item : world().FindAllOf<StorageItem>(false)) {
    expectMarked(item->gameObject(), *item->Part());
    (item->Part()->IsBroken() ? broken : sound)++;
  }
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(sound, 1);
  Script("click StorageScreen/BackButton\nclick UnmountScreen/Tools/InventoryButton");
  // The inventory is not limited to one place and may list other loose parts too, so only the
  // broken ones are counted here.
  broken = 0;
  for (InventoryItem* item : world().FindAllOf<InventoryItem>(false)) {
    expectMarked(item->gameObject(), *item->Part());
    broken += item->Part()->IsBroken() ? 1 : 0;
  }
  EXPECT_EQ(broken, 1);
}

TEST_F(FeedbackTest, TheTaskListTicksTheComplaintsAlreadyFixed) {
  // The medium order is taken because the test needs at least two complaints, one to fix and one
  // to leave open.
  TakeOrder("MediumCard");
  ParkingPlace& place = *game().parking().currentSlotInWork.Get();
  CarPart* fixed = place.BrokenParts().front().Get();
  ASSERT_NE(fixed, nullptr);
  // Copied as text before the part is replaced, to be compared with the ticked line later.
  const std::string complaint = fixed->BreakingDescription();
  Replace(*fixed);
  ASSERT_FALSE(HasFatalFailure());
  Script("click TaskListButton");
  int ticked = 0, open = 0;
  for (const auto& ref : gui().TaskList()->GetComponent<TaskListScreen>()->BreakingList()) {
    engine::Text* line = ref.Get();
    if (!line || !line->gameObject().activeSelf()) continue;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the line begins with the tick.
    const bool tick = line->text.rfind(kTick, 0) == 0;
    (tick ? ticked : open)++;
    if (tick) {
      // Only one part was replaced, so any ticked line must be the tick followed by exactly that
      // complaint.
      EXPECT_EQ(line->text, kTick + complaint);
    }
  }
  EXPECT_GE(ticked, 1);
  EXPECT_GE(open, 1);
}

// The sell screen's lines add up on screen: the car's price and the work make the total, the
// parts stand apart as money already spent.
TEST_F(FeedbackTest, TheSalesLinesAddUp) {
  ParkingPlace& won = WinMadeLot(12000, 3000, 1500);
  won.SetStatus(OrderStatus::REPAIRED);
  OpenSellScreen(world(), &won);
  const int car = std::stoi(Text("SellScreen/Car/CarPrice"));
  EXPECT_EQ(std::stoi(Text("SellScreen/Car/WorksCost")), 1500);
  // The work of 1500 is added and the 3000 for parts is not: a car price of 20000 must give a
  // total of 21500, and the quick sale must offer that same figure.
  EXPECT_EQ(car + 1500, std::stoi(Text("SellScreen/Car/TotalCost")));
  EXPECT_EQ(Text("SellScreen/Car/TotalCost"), Text("Quick/SellPrice_2"));
  EXPECT_EQ(Text("SellScreen/Car/SparePartCost"), "3000");
}

}  // namespace
}  // namespace wrenchly::testing
