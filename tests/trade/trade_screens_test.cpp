// The inventory and the storage list played through the pointer: the node filters and the
// this-car switch, a sale bound to the card that asked, the list scrolled back to the top, the
// empty-inventory text; the storage list's order, what it leaves out, and mounting from it.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "trade/inventory_screen.h"
#include "trade/storage_screen.h"

namespace wrenchly::testing {
namespace {

using Node = CarPart::Node;
const std::string kCards = "Screens/InventoryScreen/ScrollRect/Container/";

class TradeScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();
    StaticData::SetGold(1000000);
  }
  Game game() { return Game{world()}; }
  CarConstructorCore& core() { return game().workshop(); }
  engine::Json Dump() { return engine::StateDump::Build(world())["screens"]; }
  InventoryScreen& inventory() { return *game().gui().InventoryScreen()->GetComponent<InventoryScreen>(); }

  // One new loose part of every repair node, bought from the shop templates.
  std::vector<CarPart*> BuyOnePerNode() {
    std::vector<CarPart*> bought;
    for (int n = 0; n < 7; ++n)
      for (CarPart* t : core().ShopGO->GetComponentsInChildren<CarPart>(true))
        if (t->NodeType() == static_cast<Node>(n)) {
          core().BuyPart(t);
          bought.push_back(core().InactiveCarParts().back().Get());
          break;
        }
    StepSeconds(3.5f);  // the purchase tips fade
    return bought;
  }
  // The simple order's car on the lift, in the unmount mode, with its first broken part and
  // whatever sat on it taken off (last entry: the broken part).
  std::vector<CarPart*> CarInWorkWithPartsOff() {
    Script("click OrdersButton\nclick SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2\nclick ShowDetailsButton");
    std::vector<CarPart*> removed;
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false))
      if (p->IsBroken()) {
        UnmountWithDependants(core(), *p, removed);
        break;
      }
    return removed;
  }
  // The parts whose cards the dump shows, read back through the cards' names.
  std::set<CarPart*> ShownParts() {
    std::set<CarPart*> shown;
    const engine::Json labels = Dump()["labels"];
    for (const auto& ref : inventory().Items())
      if (InventoryItem* item = ref.Get(); item && labels.contains(kCards + item->gameObject().name() + "/NameValueLabel"))
        shown.insert(item->Part());
    return shown;
  }
  std::string CardOf(const CarPart* part) {
    for (const auto& ref : inventory().Items())
      if (ref.Get() && ref->Part() == part) return kCards + ref->gameObject().name();
    return "";
  }
  std::set<CarPart*> LooseReal(bool (*keep)(const CarPart&, const TradeScreensTest&)) {
    std::set<CarPart*> out;
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && !p->IsFake() && keep(*p, *this)) out.insert(p);
    return out;
  }

 public:
  bool ForThisCar(const CarPart& p) const {
    const std::string& name = carName;
    switch (p.parttype) {
      case CarPart::PartType::BodyPart: return p.BodyType == name;
      case CarPart::PartType::SuspensionPart: return p.SuspensionType == name;
      case CarPart::PartType::EnginePart: return p.EngineType == name;
    }
    return false;
  }

 protected:
  bool Shown(const std::string& name) {
    const engine::Json shown = Dump()["shown"];
    return std::find(shown.begin(), shown.end(), name) != shown.end();
  }

 public:
  std::string carName;
};

// Every filter lists exactly its node's loose parts, with the switch off and on; "all" lists
// every loose part but the placeholders and never a part mounted on the car.
TEST_F(TradeScreensTest, TheFiltersListTheirNodeAndTheSwitchNarrowsThemToTheCar) {
  std::vector<CarPart*> removed = CarInWorkWithPartsOff();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(removed.empty());
  carName = core().ParamsKeeper()->CarName;
  BuyOnePerNode();
  // A part made for another model, of the same node as one taken off this car.
  core().BuyFittingPart(*removed.back(), 0);
  CarPart* foreign = core().InactiveCarParts().back().Get();
  foreign->EngineType = foreign->SuspensionType = foreign->BodyType = "SomeOtherCar";

  Script("click InventoryButton");
  ASSERT_TRUE(Shown("InventoryScreen"));
  EXPECT_TRUE(world().Find("Screens/InventoryScreen/ThisCarToggle", true)->activeInHierarchy());
  const auto all = LooseReal([](const CarPart&, const TradeScreensTest&) { return true; });
  ASSERT_GE(all.size(), 9u);
  EXPECT_EQ(ShownParts(), all);

  struct Case {
    const char* button;
    int node;  // -1: all parts
  };
  const Case cases[] = {{"Engine", 0}, {"GearBox", 1}, {"Brakes", 2},     {"AllDetails", -1}, {"Suspension", 3},
                        {"Clutch", 4}, {"Wheels", 5},  {"Exhaust", 6},    {"AllDetails", -1}};
  for (bool thisCar : {false, true}) {
    for (const Case& c : cases) {
      Script(std::string("click InventoryScreen/Filters/") + c.button);
      std::set<CarPart*> expected;
      for (CarPart* p : all)
        if ((c.node < 0 || p->NodeType() == static_cast<Node>(c.node)) && (!thisCar || ForThisCar(*p)))
          expected.insert(p);
      // With the switch on, "all" hides nothing first; after a node filter it adds this car's
      // parts of the other nodes, so it shows all of this car's parts.
      EXPECT_EQ(ShownParts(), expected) << c.button << (thisCar ? " (this car)" : "");
    }
    if (!thisCar) Script("click InventoryScreen/ThisCarToggle");
  }
  EXPECT_TRUE(inventory().OnlyThisCar());
  EXPECT_FALSE(ShownParts().contains(foreign));

  // The filter no control calls: the last node, restricted to this car by any type string.
  Script("click InventoryScreen/Filters/Wheels");
  inventory().Sort(false);
  EXPECT_EQ(ShownParts(), LooseReal([](const CarPart& p, const TradeScreensTest& t) {
              return p.NodeType() == Node::Wheels &&
                     (p.BodyType == t.carName || p.SuspensionType == t.carName || p.EngineType == t.carName);
            }));
}

TEST_F(TradeScreensTest, WithoutACarTheSwitchIsHiddenAndACarFilterShowsNothing) {
  BuyOnePerNode();
  Script("click InventoryButton");
  EXPECT_FALSE(world().Find("Screens/InventoryScreen/ThisCarToggle", true)->activeInHierarchy());
  EXPECT_EQ(ShownParts().size(), 7u);
  inventory().Sort(true);
  EXPECT_TRUE(ShownParts().empty());
}

// No on one card, then Yes on another: only the second is sold, for its truncated value.
TEST_F(TradeScreensTest, TheConfirmationSellsOnlyTheCardThatAskedLast) {
  std::vector<CarPart*> parts = BuyOnePerNode();
  CarPart* a = parts[0];
  CarPart* b = parts[1];
  b->SetCondition(50);
  b->Price = 301;
  Script("click InventoryButton");
  const std::string cardA = CardOf(a), cardB = CardOf(b);
  EXPECT_EQ(Dump()["labels"][cardB + "/PriceValueLabel"], "150.5");
  EXPECT_EQ(Dump()["labels"][cardB + "/ConditionValueLabel"], "50%");
  const int gold = StaticData::Gold();
  const size_t loose = core().InactiveCarParts().size();

  Script("click " + cardA + "/SellButton");
  EXPECT_TRUE(Shown("ConfirmPanel"));
  Script("click ConfirmPanel/NoButton");
  EXPECT_FALSE(Shown("ConfirmPanel"));
  EXPECT_EQ(StaticData::Gold(), gold);
  EXPECT_EQ(core().InactiveCarParts().size(), loose);
  EXPECT_EQ(ShownParts().size(), 7u);

  auto& events = engine::EventSystem::Install(world());
  auto centre = [&](const std::string& card) { return events.WidgetCentre(*world().Find(card + "/SellButton")); };
  const auto placeOfB = centre(cardB);
  Script("click " + cardB + "/SellButton\nclick ConfirmPanel/YesButton");
  // The next card takes the sold card's place at once, so the next press lands where it is drawn.
  const auto placeOfNext = centre(CardOf(parts[2]));
  ASSERT_TRUE(placeOfB && placeOfNext);
  EXPECT_EQ(placeOfNext->x, placeOfB->x);
  EXPECT_EQ(placeOfNext->y, placeOfB->y);
  EXPECT_FALSE(Shown("ConfirmPanel"));
  EXPECT_EQ(StaticData::Gold(), gold + 150);
  EXPECT_EQ(core().InactiveCarParts().size(), loose - 1);
  auto shown = ShownParts();
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_TRUE(shown.contains(a));
  // The answers are gone with the sale: another Yes sells nothing more.
  world().Find("Screens/InventoryScreen/ConfirmPanel", true)->SetActive(true);
  Script("click ConfirmPanel/YesButton");
  EXPECT_EQ(StaticData::Gold(), gold + 150);
  EXPECT_EQ(core().InactiveCarParts().size(), loose - 1);
}

// Selling one by one from seven cards: the list goes back to the top exactly when three remain.
TEST_F(TradeScreensTest, TheListScrollsToTheTopWhenThreeCardsRemain) {
  BuyOnePerNode();
  Script("click InventoryButton");
  auto* scroll = world().Find("Screens/InventoryScreen/ScrollRect")->GetComponent<engine::ScrollRect>();
  for (size_t left = 6; left >= 2; --left) {
    StepSeconds(0.5f);  // the list settles after the last sale
    Script("click " + CardOf(inventory().Items().front()->Part()) + "/SellButton");
    scroll->verticalNormalizedPosition = 0;
    Script("click ConfirmPanel/YesButton");
    ASSERT_EQ(inventory().Items().size(), left);
    EXPECT_EQ(scroll->verticalNormalizedPosition, left == 3 ? 1.0f : 0.0f) << left << " cards left";
  }
}

// An empty inventory says so, and so does a filter with nothing to show; a card hides the text.
TEST_F(TradeScreensTest, AnEmptyListSaysItIsEmpty) {
  const std::string empty = "Screens/InventoryScreen/EmptyLabel";
  Script("click InventoryButton");
  ASSERT_TRUE(Dump()["labels"].contains(empty));
  EXPECT_EQ(Dump()["labels"][empty], "No parts here");
  Script("click InventoryScreen/BackButton");
  CarPart* engine = BuyOnePerNode().front();
  ASSERT_EQ(engine->NodeType(), Node::Engine);
  Script("click InventoryButton");
  EXPECT_FALSE(Dump()["labels"].contains(empty));
  // Sold down to the engine part: the exhaust filter has nothing, "all" has the one card.
  for (size_t left = 6; left >= 1; --left) {
    const auto& items = inventory().Items();
    CarPart* other = (items.front()->Part() == engine ? items[1] : items.front())->Part();
    Script("click " + CardOf(other) + "/SellButton\nclick ConfirmPanel/YesButton");
    ASSERT_EQ(items.size(), left);
  }
  Script("click InventoryScreen/Filters/Exhaust");
  EXPECT_TRUE(Dump()["labels"].contains(empty));
  Script("click InventoryScreen/Filters/AllDetails");
  EXPECT_FALSE(Dump()["labels"].contains(empty));
  Script("click " + CardOf(engine) + "/SellButton\nclick ConfirmPanel/YesButton");
  EXPECT_TRUE(Dump()["labels"].contains(empty));
}

// The storage list for a placeholder: the fitting parts best first, equal conditions in the
// garage's order; never the placeholder, another kind, or a part made for another model.
TEST_F(TradeScreensTest, TheStorageListsTheFittingPartsBestFirstAndMountsTheOneChosen) {
  std::vector<CarPart*> removed = CarInWorkWithPartsOff();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(removed.empty());
  Script("click UnmountButton");
  CarPart* old = removed.back();
  const std::string name = old->gameObject().name();
  CarPart* place = nullptr;
  for (const auto& ref : core().InactiveCarParts())
    if (CarPart* p = ref.Get(); p && p->IsFake() && p->gameObject().name() == name + "_FAKE") place = p;
  ASSERT_NE(place, nullptr);
  std::vector<CarPart*> bought;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(core().BuyFittingPart(*old, 0));
    bought.push_back(core().InactiveCarParts().back().Get());
  }
  old->SetCondition(10);
  bought[0]->SetCondition(60);
  bought[1]->SetCondition(90);
  bought[2]->SetCondition(60);
  bought[3]->EngineType = bought[3]->SuspensionType = bought[3]->BodyType = "SomeOtherCar";
  BuyOnePerNode();  // other kinds

  auto* storage = game().gui().StorageScreen()->GetComponent<StorageScreen>();
  storage->Init(place);
  game().gui().ShowScreen(ScreenType::StorageScreen);
  Step();
  std::vector<CarPart*> listed;
  engine::Transform* container = storage->Container();
  for (int i = 0; i < container->childCount(); ++i)
    if (auto* item = container->GetChild(i).gameObject().GetComponent<StorageItem>()) listed.push_back(item->Part());
  EXPECT_EQ(listed, (std::vector<CarPart*>{bought[1], bought[0], bought[2], old}));
  EXPECT_EQ(Dump()["labels"]["Screens/StorageScreen/ScrollRect/Container/" + container->GetChild(0).gameObject().name() +
                             "/ConditionValueLabel"],
            "90%");

  // The second card mounts its part; the list is built again for the next showing.
  const std::string second = container->GetChild(1).gameObject().name();
  Script("click StorageScreen/ScrollRect/Container/" + second);
  Step();
  EXPECT_TRUE(bought[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(bought[0]->gameObject().transform().IsChildOf(core().Car->transform()));
  EXPECT_EQ(std::count_if(core().InactiveCarParts().begin(), core().InactiveCarParts().end(),
                          [&](const engine::Ref<CarPart>& r) { return r.Get() == bought[0]; }),
            0);
}

}  // namespace
}  // namespace wrenchly::testing
