#pragma once
// The game as a new player meets it, for the screen tests: orders taken through the board's
// buttons, parts touched through the pointer, the money bar and the screens read as they are
// shown.
#include <string>

#include "auctions/auction_screen.h"
#include "engine/ui/ui.h"
#include "tests/auctions/auction_game.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {

class PlayerTest : public AuctionGameTest {
 protected:
  CarConstructorCore& core() { return game().workshop(); }
  GuiManager& gui() { return game().gui(); }
  // The orders board, the card of that difficulty, its repair button; a second later the car
  // is on the lift.
  ParametersKeeper* TakeOrder(const std::string& card = "SimpleCard") {
    Script("click OrdersButton\nclick " + card + "\nclick OrderDetails/RepairButton\nwait 1.2");
    return core().ParamsKeeper();
  }
  bool Shown(const std::string& path) {
    engine::SceneObject* o = world().Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* o = world().Find(path, true);
    engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
  }
  std::string MoneyBar() { return Text("Screens/MoneyBar/GoldLabel"); }
  bool ShopPanelShown() { return IsShown(&gui().Shop()->gameObject()); }
  GameMode Mode() { return GameManager::Instance(world())->CurrentGameMode(); }
};

}  // namespace wrenchly::testing
