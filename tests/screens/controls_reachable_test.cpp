// Every screen and popup as the player reaches it, checked for what a tap finds: each shown
// control takes a tap at its centre, and no other control or panel lies over it. Controls under
// a full-screen veil or screen are out of play, not covered.
#include "core/static_data.h"
#include "engine/ui/ui.h"
#include "screens/popup_panel.h"
#include "tests/screens/player_fixture.h"
#include "trade/storage_screen.h"

namespace wrenchly::testing {
namespace {

class ControlsReachableTest : public PlayerTest {
 protected:
  static bool Inside(const engine::SceneObject& inner, const engine::SceneObject& outer) {
    for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
      if (&t->gameObject() == &outer) return true;
    return false;
  }
  // False when a scroll view above the control has scrolled it out of sight.
  static bool InView(const engine::SceneObject& o, engine::Vector2 p) {
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
      if (t->gameObject().GetComponent<engine::ScrollRect>())
        if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>(); rt && !rt->ScreenRect().Contains(p))
          return false;
    return true;
  }

  void ExpectEveryControlReachable(const std::string& state) {
    SCOPED_TRACE(state);
    Step();
    auto* ui = engine::EventSystem::Current(world());
    const float width = static_cast<float>(world().input().ScreenWidth());
    const float height = static_cast<float>(world().input().ScreenHeight());
    struct Reached {
      engine::Selectable* control;
      engine::Rect rect;
    };
    std::vector<Reached> reached;
    int controls = 0;
    for (engine::Selectable* control : world().FindAllOf<engine::Selectable>(false)) {
      auto* rt = control->GetComponent<engine::RectTransform>();
      if (!control->isActiveAndEnabled() || !rt) continue;
      const engine::Rect rect = rt->ScreenRect();
      const engine::Vector2 centre = rect.center();
      if (!InView(control->gameObject(), centre)) continue;
      ++controls;
      auto hits = ui->RaycastAll(centre);
      const std::string name = control->gameObject().Path();
      if (hits.empty()) {
        ADD_FAILURE() << name << " takes no tap";
        continue;
      }
      engine::SceneObject& top = hits.front()->gameObject();
      if (top.GetComponentInParent<engine::Selectable>() == control) {
        reached.push_back({control, rect});
        continue;
      }
      // Under a veil or another full screen the control is out of play.
      bool veiled = false;
      for (engine::Graphic* hit : hits) {
        if (hit->gameObject().GetComponentInParent<engine::Selectable>() == control) break;
        const engine::Rect cover = hit->rectTransform()->ScreenRect();
        veiled = veiled || (cover.width >= width - 1 && cover.height >= height - 1);
      }
      if (!veiled) ADD_FAILURE() << name << " is covered by " << top.Path();
    }
    EXPECT_GT(controls, 0);
    for (size_t i = 0; i < reached.size(); ++i)
      for (size_t j = i + 1; j < reached.size(); ++j) {
        engine::SceneObject& a = reached[i].control->gameObject();
        engine::SceneObject& b = reached[j].control->gameObject();
        if (Inside(a, b) || Inside(b, a)) continue;
        const engine::Rect overlap = engine::Rect::Intersect(reached[i].rect, reached[j].rect);
        EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f) << a.Path() << " overlaps " << b.Path();
      }
  }
};

TEST_F(ControlsReachableTest, EveryScreenAndPopupLetsEachControlBeTapped) {
  ExpectEveryControlReachable("the main screen");
  Script("click OrdersButton");
  ExpectEveryControlReachable("the orders board");
  Script("click HardCard");
  ExpectEveryControlReachable("a hard order's details");
  Script("click OrderDetails/CloseButton\nclick SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2");
  ExpectEveryControlReachable("the main screen with a car on the lift");
  Script("touch-part Hood");
  ASSERT_TRUE(ShopPanelShown());
  ExpectEveryControlReachable("the main screen with the shop panel");

  Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft");
  ASSERT_TRUE(ShopPanelShown());
  ExpectEveryControlReachable("the unmount screen with the shop panel");
  Script("click ShopPanel/BuyButton\nclick UnmountButton");
  ExpectEveryControlReachable("the mount mode");
  CarPart* wheel = world().Find("Wheel_FrontLeft")->GetComponent<CarPart>();
  gui().StorageScreen()->GetComponent<StorageScreen>()->Init(wheel);
  gui().ShowScreen(ScreenType::StorageScreen);
  ExpectEveryControlReachable("the storage list");
  Script("click StorageScreen/BackButton\nclick UnmountScreen/Tools/InventoryButton");
  ExpectEveryControlReachable("the inventory");
  engine::SceneObject* cards = world().Find("Screens/InventoryScreen/ScrollRect/Container");
  ASSERT_TRUE(cards && cards->transform().childCount() > 0);
  Script("click Container/" + cards->transform().GetChild(0).gameObject().name() + "/SellButton");
  ExpectEveryControlReachable("the part sale's confirmation");
  Script("click InventoryScreen/ConfirmPanel/NoButton\nclick InventoryScreen/BackButton\n"
         "click UnmountScreen/Tools/TaskListButton");
  ExpectEveryControlReachable("the task list");
  Script("click TaskList/SimpleOrderContainer/CancelRepair");
  ExpectEveryControlReachable("the cancel-repair confirmation");
  Script("click TaskList/Popup/No\nclick TaskList/CloseButton\nclick UnmountScreen/BackButton\nclick ParkingButton");
  ExpectEveryControlReachable("the parking screen");

  Script("click ParkingScreen/BackButton\nclick MapButton");
  ExpectEveryControlReachable("the map");
  StaticData::SetGold(50000);
  MadeLot(auction(0), 12000, 3000, 1500);
  Script("click MapButton1");
  ExpectEveryControlReachable("the auction screen");
  Script("click Lot1/InfoContainer/IncreaseBtn");
  ExpectEveryControlReachable("the auction screen after a bid");
  Script("click AuctionScreen/BuyButton");
  ExpectEveryControlReachable("the auction screen after the buy");
  ParkingPlace* won = nullptr;
  for (ParkingPlace* place : game().parking().ParkingSlots())
    if (place->IsAuctionOrder()) won = place;
  ASSERT_NE(won, nullptr);
  won->SetStatus(OrderStatus::REPAIRED);
  Script("click Lot1/WinContainer/Parking");
  ExpectEveryControlReachable("the parking screen with a won car");
  OpenSellScreen(world(), won);
  ExpectEveryControlReachable("the sell screen");
  Script("click SellScreen/BackButton\nclick ParkingScreen/BackButton");

  for (const char* popup : {"NoParkingPlacePopup", "RepairCompletePopup", "LosePopup", "NoMoneyPopup", "ExtendTimePopup"}) {
    engine::SceneObject* object = world().Find(std::string("Screens/") + popup, true);
    ASSERT_NE(object, nullptr) << popup;
    object->SetActive(true);
    ExpectEveryControlReachable(popup);
    object->SetActive(false);
  }

  ASSERT_TRUE(game().save().Save());  // a saved garage's card offers to start it afresh
  Script("click MainScreen/GaragesButton");
  ExpectEveryControlReachable("the garage picker");
  Script("click GaragePicker/Slot1/AfreshButton");
  ExpectEveryControlReachable("the start-afresh confirmation");
  Script("click StartAfreshPopup/NoButton\nclick GaragePicker/CloseButton");
  ExpectEveryControlReachable("the main screen after the garage picker");
  Script("key escape down\nframes 1\nkey escape up");
  ExpectEveryControlReachable("the pause panel");
  Script("click PausePanel/SettingsButton");
  ExpectEveryControlReachable("the settings over the pause");
  Script("click SettingsScreen/RestartTutorialButton\nclick SettingsScreen/NewGameButton");
  ExpectEveryControlReachable("the new game's confirmation");
  Script("click NewGameConfirmPanel/CancelButton\nclick SettingsScreen/CloseButton\nclick PausePanel/ResumeButton\n"
         "click SettingsButton");
  ExpectEveryControlReachable("the settings from the main screen's gear");
}

// The workshop's shortcuts come and go with the car's state; shown, they take a tap clear of
// every other control.
TEST_F(ControlsReachableTest, TheWorkshopShortcutsLetEachControlBeTapped) {
  TakeOrder();
  Script("click ShowDetailsButton\ntouch-part EngineBlock\ntouch-part EngineBlock");
  ASSERT_TRUE(Shown("UnmountScreen/ClearWayButton"));
  ExpectEveryControlReachable("the offer to take off what's in the way");
  Script("touch-part Wheel_FrontLeft\nhold-part Wheel_FrontLeft 0.7\nclick UnmountButton");
  ASSERT_TRUE(Shown("UnmountScreen/PutBackButton"));
  ExpectEveryControlReachable("the mount mode with a part to put back");
}

}  // namespace
}  // namespace wrenchly::testing
