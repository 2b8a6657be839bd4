// A new player's first job, played through the screens with the pointer: the orders board, the
// parking screen, the unmount screen, the shop panel and the storage list, the repair-complete
// popup and a sale in the inventory. The presses on the car itself go through the workshop's
// own operations (its touch selection and hold have their own tests); everything else is a click.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/state_dump.h"
#include "screens/main_screen.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "trade/storage_screen.h"

namespace wrenchly::testing {
namespace {

class ScreenFlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();
  }
  Game game() { return Game{world()}; }
  CarConstructorCore& core() { return game().workshop(); }

  // What the workshop does when the player touches a part in the mount mode: the part becomes
  // the selection and the shop panel opens for it.
  void TouchPlaceholder(CarPart& placeholder) {
    ASSERT_TRUE(core().CheckOnMount(&placeholder, false)) << core().TextToShow;
    core().SetSelectedCarPart(&placeholder);
    game().gui().Shop()->Init(core().ParamsKeeper(), &placeholder);
  }
  // ... and what holding it does: the storage list of the parts that fit there.
  void HoldPlaceholder(CarPart& placeholder) {
    TouchPlaceholder(placeholder);
    auto* storage = game().gui().StorageScreen()->GetComponent<StorageScreen>();
    storage->Init(&placeholder);
    game().gui().ShowScreen(ScreenType::StorageScreen);
    Step();
  }
  CarPart* Placeholder(const std::string& partName) {
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && p->IsFake() && p->gameObject().name() == partName + "_FAKE") return p;
    return nullptr;
  }
  std::vector<std::string> Shown() { return Dump()["screens"]["shown"].get<std::vector<std::string>>(); }
  bool IsShownNamed(const std::string& name) {
    auto shown = Shown();
    return std::find(shown.begin(), shown.end(), name) != shown.end();
  }
  engine::Json Dump() { return engine::StateDump::Build(world()); }
};

TEST_F(ScreenFlowTest, AFirstRepairPlayedThroughTheScreens) {
  Order& order = game().order(OrderType::Simple);
  ParametersKeeper* car = order.CarForOrder();
  const int reward = order.Reward();

  // The board, the details popup and the repair button; the car is on the lift a second later.
  Script("click OrdersButton\nclick SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2");
  ASSERT_EQ(core().ParamsKeeper(), car);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"MainScreen", "MoneyBar"}));

  // Away to the parking screen and back into the workshop through the car's card.
  Script("click ParkingButton");
  EXPECT_EQ(Dump()["screens"]["labels"]["Screens/ParkingScreen/SlotContainer/Slot1/CarName"], car->ShowedName);
  EXPECT_EQ(Dump()["screens"]["labels"]["Screens/ParkingScreen/SlotContainer/Slot2/CarName"], "EMPTY");
  Script("click Slot1\nwait 1.2");
  EXPECT_FALSE(IsShownNamed("ParkingScreen"));
  ASSERT_EQ(core().ParamsKeeper(), car);
  EXPECT_TRUE(Dump()["screens"]["buttons"]["Screens/MainScreen/LeftPanel/TaskListButton"].get<bool>());

  // The task list, then the unmount screen.
  Script("click MainScreen/LeftPanel/TaskListButton");
  EXPECT_TRUE(IsShownNamed("TaskList"));
  Script("click TaskList/CloseButton\nclick ShowDetailsButton");
  EXPECT_TRUE(IsShownNamed("UnmountScreen"));
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Unmount);

  // Off come the broken parts with whatever sits on them.
  std::vector<CarPart*> broken;
  for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false))
    if (p->IsBroken()) broken.push_back(p);
  ASSERT_FALSE(broken.empty());
  std::vector<CarPart*> removed;
  for (CarPart* p : broken) UnmountWithDependants(core(), *p, removed);
  ASSERT_FALSE(HasFatalFailure());

  // Mount mode: a new part from the shop panel for each broken one, then every place filled
  // from the storage list, last off first on.
  Script("click UnmountButton");
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Mount);
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    const std::string name = (*it)->gameObject().name();
    CarPart* place = Placeholder(name);
    ASSERT_NE(place, nullptr) << name;
    if ((*it)->IsBroken()) {
      TouchPlaceholder(*place);
      Step();
      ASSERT_TRUE(IsShown(&game().gui().Shop()->gameObject()));
      const int gold = StaticData::Gold();
      Script("click ShopPanel/BuyButton");
      EXPECT_LT(StaticData::Gold(), gold) << name;
      EXPECT_FALSE(IsShown(&game().gui().Shop()->gameObject())) << name;
    }
    HoldPlaceholder(*place);
    ASSERT_TRUE(IsShownNamed("StorageScreen")) << name;
    // The best part first: the new one before the broken one it replaces. The last part on
    // completes the order and the car leaves the workshop with its parts, so the part is read
    // through a reference that knows when it is gone.
    const engine::Ref<CarPart> removedPart(*it);
    Script("click StorageScreen/ScrollRect/Container/" + name);
    EXPECT_FALSE(removedPart && removedPart->gameObject().activeInHierarchy() && removedPart->IsBroken()) << name;
    if (IsShownNamed("StorageScreen")) Script("click StorageScreen/BackButton");
  }

  // The last part on completes the order: the popup names the reward and the money has it.
  Step();
  ASSERT_TRUE(IsShownNamed("RepairCompletePopup"));
  EXPECT_EQ(Dump()["screens"]["labels"]["Screens/RepairCompletePopup/RewardText"], std::to_string(reward));
  const int paid = StaticData::Gold();
  Script("click RepairCompletePopup/CloseButton");
  EXPECT_FALSE(IsShownNamed("RepairCompletePopup"));
  EXPECT_EQ(world().time().timeScale, 1.0f);

  // The broken part lies in the garage; the inventory sells it.
  Script("click InventoryButton");
  ASSERT_TRUE(IsShownNamed("InventoryScreen"));
  const std::string sold = broken.front()->gameObject().name();
  const std::string card = "Screens/InventoryScreen/ScrollRect/Container/" + sold;
  const float value = std::stof(Dump()["screens"]["labels"][card + "/PriceValueLabel"].get<std::string>());
  Script("click " + card + "/SellButton\nclick ConfirmPanel/YesButton");
  EXPECT_NEAR(StaticData::Gold() - paid, value, 1.0f);
  EXPECT_FALSE(Dump()["screens"]["labels"].contains(card + "/NameValueLabel"));
}

}  // namespace
}  // namespace wrenchly::testing
