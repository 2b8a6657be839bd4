/*
 * Lets screen tests play the game by script and read back what is on display. Tests act through
 * Script, then use Shown, Text and MoneyBar, which look objects up by path and fail the test when
 * the path is wrong. VisitEveryScreen chains such scripts into one long tour and hands each state
 * to a callback, so a check written once can run on every stop. The tour changes the game as it
 * goes, spending gold, winning a lot and saving, so it expects a fresh game.
 */
#pragma once
// The game as a new player meets it, for the screen tests: orders taken through the board's
// buttons, parts touched through the pointer, the money bar and the screens read as they are
// shown.
#include <functional>
#include <string>

#include "auctions/auction_screen.h"
#include "core/static_data.h"
#include "engine/ui/ui.h"
#include "tests/auctions/auction_game.h"
#include "trade/storage_screen.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {

// Base class of the screen tests, adding the player's actions and readouts to the auction fixture.
// Its accessors fetch from the running game on each call and keep no state of their own.
class PlayerTest : public AuctionGameTest {
 protected:
  CarConstructorCore& core() { return game().workshop(); }
  GuiManager& gui() { return game().gui(); }
  // The orders board, the card of that difficulty, its repair button; a second later the car
  // is on the lift.
  ParametersKeeper* TakeOrder(const std::string& card = "SimpleCard") {
    // The wait of 1.2 leaves a margin over the second the car needs. The returned car is whatever
    // the workshop holds by then, so a test that depends on it should check for null.
    Script("click OrdersButton\nclick " + card + "\nclick OrderDetails/RepairButton\nwait 1.2");
    return core().ParamsKeeper();
  }
  bool Shown(const std::string& path) {
    // The lookup includes hidden objects. A hidden one is found and gives false, while a mistyped
    // path fails the test instead of passing for hidden.
    engine::SceneObject* o = world().Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  // Reads hidden labels as well as visible ones. A missing label fails the test and yields an
  // empty string, so the caller's comparison can still run.
  std::string Text(const std::string& path) {
    engine::SceneObject* o = world().Find(path, true);
    engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
  }
  std::string MoneyBar() { return Text("Screens/MoneyBar/GoldLabel"); }
  bool ShopPanelShown() { return IsShown(&gui().Shop()->gameObject()); }
  GameMode Mode() { return GameManager::Instance(world())->CurrentGameMode(); }

  // Plays through every screen and popup the way a player reaches them, calling `at` with a
  // name for each state on the way.
  void VisitEveryScreen(const std::function<void(const std::string&)>& at) {
    // Every script below starts where the one before it ended, so a stop can be added only if it
    // returns to the same screen. A failed assertion ends the tour early, and later states are
    // then not visited.
    at("the main screen");
    Script("click OrdersButton");
    at("the orders board");
    Script("click HardCard");
    at("a hard order's details");
    Script("click OrderDetails/CloseButton\nclick SimpleCard\nclick OrderDetails/RepairButton\nwait 1.2");
    at("the main screen with a car on the lift");
    Script("touch-part Hood");
    ASSERT_TRUE(ShopPanelShown());
    at("the main screen with the shop panel");

    Script("click ShowDetailsButton\ntouch-part EngineBlock\ntouch-part EngineBlock");
    ASSERT_TRUE(Shown("TipBox"));
    at("a refused unmount's tip");
    Script("touch-part Wheel_FrontLeft");
    ASSERT_TRUE(ShopPanelShown());
    at("the unmount screen with the shop panel");
    Script("click ShopPanel/BuyButton\nclick UnmountButton");
    at("the mount mode");
    CarPart* wheel = world().Find("Wheel_FrontLeft")->GetComponent<CarPart>();
    // The storage list is opened from code here, not by a click. Init names the part the list is
    // for and therefore comes before the screen is shown.
    gui().StorageScreen()->GetComponent<StorageScreen>()->Init(wheel);
    gui().ShowScreen(ScreenType::StorageScreen);
    at("the storage list");
    Script("click StorageScreen/BackButton\nclick UnmountScreen/Tools/InventoryButton");
    at("the inventory");
    engine::SceneObject* cards = world().Find("Screens/InventoryScreen/ScrollRect/Container");
    ASSERT_TRUE(cards && cards->transform().childCount() > 0);
    // The card is addressed by the name it has at run time, as the list is filled from the parts
    // now loose.
    Script("click Container/" + cards->transform().GetChild(0).gameObject().name() + "/SellButton");
    at("the part sale's confirmation");
    Script("click InventoryScreen/ConfirmPanel/NoButton\nclick InventoryScreen/BackButton\n"
           "click UnmountScreen/Tools/TaskListButton");
    at("the task list");
    Script("click TaskList/SimpleOrderContainer/CancelRepair");
    at("the cancel-repair confirmation");
    Script("click TaskList/Popup/No\nclick TaskList/CloseButton\nclick UnmountScreen/BackButton\nclick ParkingButton");
    at("the parking screen");

    Script("click ParkingScreen/BackButton\nclick MapButton");
    at("the map");
    // The gold and the lot are set up before the auction opens, so that the bid and the buy
    // further down can succeed.
    StaticData::SetGold(50000);
    MadeLot(auction(0), 12000, 3000, 1500);
    Script("click MapButton1");
    at("the auction screen");
    engine::SceneObject* confirm = world().Find("AuctionScreen/BidConfirm", true);
    ASSERT_NE(confirm, nullptr);
    // Switched on by hand, just to be seen, and off again so that it does not stay over the
    // buttons clicked next.
    confirm->SetActive(true);
    at("the bid's confirmation");
    confirm->SetActive(false);
    Script("click Lot1/InfoContainer/IncreaseBtn");
    at("the auction screen after a bid");
    Script("click AuctionScreen/BuyButton");
    at("the auction screen after the buy");
    engine::SceneObject* outbid = world().Find("Lot2/LoseContainer", true);
    ASSERT_NE(outbid, nullptr);
    // The tour wins its own lot, so the losing state is shown by hand on the second one.
    outbid->SetActive(true);
    at("a lot lost to another buyer");
    outbid->SetActive(false);
    ParkingPlace* won = nullptr;
    // Finds where the won car was parked; its status is then set to repaired so that the sell
    // screen can be opened for it without a repair.
    for (ParkingPlace* place : game().parking().ParkingSlots())
      if (place->IsAuctionOrder()) won = place;
    ASSERT_NE(won, nullptr);
    won->SetStatus(OrderStatus::REPAIRED);
    Script("click Lot1/WinContainer/Parking");
    at("the parking screen with a won car");
    OpenSellScreen(world(), won);
    at("the sell screen");
    Script("click SellScreen/BackButton\nclick ParkingScreen/BackButton");

    // These popups are only switched on and off, without the events that normally open them, so
    // they appear with whatever text they hold at that moment.
    for (const char* popup : {"NoParkingPlacePopup", "RepairCompletePopup", "LosePopup", "NoMoneyPopup", "ExtendTimePopup",
                              "AuctionRepairedPopup"}) {
      engine::SceneObject* object = world().Find(std::string("Screens/") + popup, true);
      ASSERT_NE(object, nullptr) << popup;
      object->SetActive(true);
      at(popup);
      object->SetActive(false);
    }

    ASSERT_TRUE(game().save().Save());  // a saved garage's card offers to start it afresh
    Script("click MainScreen/GaragesButton");
    at("the garage picker");
    Script("click GaragePicker/Slot1/AfreshButton");
    at("the start-afresh confirmation");
    Script("click StartAfreshPopup/NoButton\nclick GaragePicker/CloseButton");
    at("the main screen after the garage picker");
    // The key is held for one frame and then released, so the game sees a full press.
    Script("key escape down\nframes 1\nkey escape up");
    at("the pause panel");
    Script("click PausePanel/SettingsButton");
    at("the settings over the pause");
    Script("click SettingsScreen/RestartTutorialButton\nclick SettingsScreen/NewGameButton");
    at("the new game's confirmation");
    // Closes everything back to the main screen, because the settings are visited a second time
    // from there, without the pause panel underneath.
    Script("click NewGameConfirmPanel/CancelButton\nclick SettingsScreen/CloseButton\nclick PausePanel/ResumeButton\n"
           "click SettingsButton");
    at("the settings from the main screen's gear");
  }
};

}  // namespace wrenchly::testing
