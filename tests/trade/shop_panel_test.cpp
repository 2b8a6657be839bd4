// The shop panel as the player meets it: opened by touching a part, it never stands in the way
// of the main screen's buttons, goes away with the workshop's screen or with its car, and can be
// closed by hand.
#include "core/static_data.h"
#include "screens/main_screen.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

class ShopPanelTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_NE(TakeOrder(), nullptr);
  }
  // In the garage view a touch on the bonnet selects it: a body part, which the shop does not
  // sell.
  void SelectTheBonnet() {
    Script("touch-part Hood");
    ASSERT_TRUE(ShopPanelShown());
    ASSERT_EQ(gui().Shop()->BasePart()->parttype, CarPart::PartType::BodyPart);
  }
};

TEST_F(ShopPanelTest, WithABodyPartSelectedTheOrdersButtonOpensTheBoard) {
  SelectTheBonnet();
  // The panel names the part; the shop has no bonnets, so its buy button is dimmed.
  EXPECT_EQ(Text("ShopPanel/NameValueLabel"), gui().Shop()->BasePart()->showedname);
  EXPECT_FALSE(world().Find("ShopPanel/BuyButton")->GetComponent<engine::Button>()->interactable);
  const int money = StaticData::Gold();
  Script("click OrdersButton");
  EXPECT_TRUE(Shown("Screens/MainScreen/OrdersScreen"));
  EXPECT_FALSE(ShopPanelShown()) << "the panel lies over the board";
  EXPECT_EQ(StaticData::Gold(), money);
}

TEST_F(ShopPanelTest, AnyOtherScreenClosesIt) {
  const char* buttons[] = {"OrdersButton", "ParkingButton", "MapButton", "InventoryButton",
                           "MainScreen/LeftPanel/TaskListButton", "UnmountScreen/Tools/InventoryButton",
                           "UnmountScreen/Tools/TaskListButton"};
  bool left = false;
  for (const char* button : buttons) {
    SCOPED_TRACE(button);
    GameManager::Instance(world())->SwitchGameMode(GameMode::Garage);
    SetShown(&gui().MainScreenComponent()->OrdersScreenComponent()->gameObject(), false);
    // A wheel other than the one selected, so the touch selects it and opens the panel.
    left = !left;
    Script(std::string("click ShowDetailsButton\ntouch-part ") + (left ? "Wheel_FrontLeft" : "Wheel_FrontRight"));
    if (!std::string(button).starts_with("UnmountScreen")) Script("click UnmountScreen/BackButton");
    ASSERT_TRUE(ShopPanelShown()) << "the workshop's own screens keep the panel";
    Script(std::string("click ") + button);
    EXPECT_FALSE(ShopPanelShown());
  }
}

TEST_F(ShopPanelTest, ItGoesWithItsCarAndBuysNothingForACarThatIsGone) {
  Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft");
  ASSERT_TRUE(ShopPanelShown());
  ShopPanel& panel = *gui().Shop();
  Script("click UnmountScreen/Tools/TaskListButton\nclick TaskList/SimpleOrderContainer/ParkButton1");
  EXPECT_EQ(core().Car.Get(), nullptr);
  EXPECT_FALSE(ShopPanelShown());
  // The tutorial presses the buy button in code, where no screen is in the way.
  const int money = StaticData::Gold();
  const size_t loose = core().InactiveCarParts().size();
  panel.OnBuyButtonClick();
  EXPECT_EQ(StaticData::Gold(), money);
  EXPECT_EQ(core().InactiveCarParts().size(), loose);
  EXPECT_TRUE(log.Contains("away from its car in the workshop; nothing bought"));
}

TEST_F(ShopPanelTest, ItsCloseButtonClosesIt) {
  Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft");
  ASSERT_TRUE(ShopPanelShown());
  EXPECT_TRUE(world().Find("ShopPanel/BuyButton")->GetComponent<engine::Button>()->interactable);
  const int money = StaticData::Gold();
  Script("click ShopPanel/CloseButton");
  EXPECT_FALSE(ShopPanelShown());
  EXPECT_EQ(StaticData::Gold(), money);
  // A new touch on the same part opens it again.
  Script("touch-part Wheel_FrontRight\ntouch-part Wheel_FrontLeft");
  EXPECT_TRUE(ShopPanelShown());
}

TEST_F(ShopPanelTest, NotEnoughMoneyOpensTheNoticeAndOkClosesIt) {
  Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft");
  StaticData::SetGold(1);
  Script("click ShopPanel/BuyButton");
  EXPECT_TRUE(Shown("Screens/NoMoneyPopup"));
  EXPECT_EQ(StaticData::Gold(), 1);
  Script("click NoMoneyPopup/CloseButton");
  EXPECT_FALSE(Shown("Screens/NoMoneyPopup"));
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace wrenchly::testing
