// The money bar after every kind of money change, each made the way the player makes it: after
// each one the bar reads the money, in the frame the player sees next.
#include <functional>

#include "core/static_data.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

// Takes one game through a chain of money changes and after each compares the bar's label with
// StaticData::Gold(). The changes sit in a table of a name and an action, run in order by one
// loop. They share the same game, so each action relies on the screen, the loose parts and the
// orders left by those before it. The place of the car won at auction is kept outside the table,
// where the action that finds it can store it.
class MoneyBarTest : public PlayerTest {
 protected:
  // The first card of the inventory's list, sold through its button and the confirmation.
  void SellFirstInventoryCard() {
    Script("click UnmountScreen/Tools/InventoryButton");
    engine::SceneObject* list = world().Find("Screens/InventoryScreen/ScrollRect/Container");
    ASSERT_TRUE(list && list->transform().childCount() > 0);
    // The card's name is read from the list at run time, because which part comes first depends on
    // what has been taken off or bought so far.
    const std::string card = list->transform().GetChild(0).gameObject().name();
    Script("click Container/" + card + "/SellButton\nclick InventoryScreen/ConfirmPanel/YesButton\n"
           "click InventoryScreen/BackButton");
  }
  // Asks CheckOnUnmount about each part and returns the first that could come off now, leaving
  // body parts out. It throws when there is none, so the reference needs no check.
  CarPart& FirstFreePart() {
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false))
      if (p->unMountable && p->parttype != CarPart::PartType::BodyPart && core().CheckOnUnmount(p, true, false))
        return *p;
    throw std::runtime_error("nothing comes off");
  }
};

TEST_F(MoneyBarTest, TheBarReadsTheMoneyAfterEveryKindOfChange) {
  // Enough gold for all the purchases and the bid to go through.
  StaticData::SetGold(50000);
  ParkingPlace* wonPlace = nullptr;
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  // Order matters here: the part sold in the workshop is the last loose one, which is the part
  // bought in the step before it, and the final sale needs the lot from the bid.
  const Change changes[] = {
      {"a part bought in the shop panel",
       [&] {
         TakeOrder();
         Script("click ShowDetailsButton\ntouch-part Wheel_FrontLeft\nclick ShopPanel/BuyButton");
       }},
      {"a part sold in the inventory", [&] { SellFirstInventoryCard(); }},
      {"a part bought in the workshop", [&] { ASSERT_TRUE(core().BuyFittingPart(FirstFreePart(), 0)); }},
      {"a part sold in the workshop", [&] { core().SellPart(core().InactiveCarParts().back().Get()); }},
      {"an order's reward",
       [&] {
         // Finishes the order taken in the first step; the failure step after it then takes a new
         // one.
         RepairCarInWorkshop(core());
         Step();
         Script("click RepairCompletePopup/CloseButton");
       }},
      {"an order's failure charge",
       [&] {
         TakeOrder();
         std::vector<CarPart*> removed;
         // A part is left off on purpose, so that the failed order has something to charge for.
         UnmountWithDependants(core(), FirstFreePart(), removed);
         game().parking().currentSlotInWork->SetTimeProgress(0.5f);
         Step(60);  // the lose popup stops the clock as it opens
         Script("click LosePopup/OkButton");
       }},
      {"a repair given up with a part missing",
       [&] {
         TakeOrder();
         std::vector<CarPart*> removed;
         UnmountWithDependants(core(), FirstFreePart(), removed);
         Script("click TaskListButton\nclick TaskList/SimpleOrderContainer/CancelRepair\nclick TaskList/Popup/Yes");
       }},
      {"a parking place bought", [&] { Script("click ParkingButton\nclick BuyForGold\nclick ParkingScreen/BackButton"); }},
      {"a bid",
       [&] {
         MadeLot(auction(0), 12000, 3000, 1500);
         Script("click MapButton\nclick MapButton1\nclick Lot1/InfoContainer/IncreaseBtn");
       }},
      {"a car won at the auction and sold",
       [&] {
         const size_t places = game().parking().ParkingSlots().size();
         Script("click AuctionScreen/BuyButton");
         // The buy does not say where the car went, so the places are searched for the one holding
         // an auction order.
         for (size_t i = 0; i < places; ++i)
           if (game().place(i).IsAuctionOrder()) wonPlace = &game().place(i);
         // This assertion leaves only the action, so the loop below checks HasFatalFailure before
         // it goes on.
         ASSERT_NE(wonPlace, nullptr) << "the lot was not won";
         // The status is set directly to skip the repair, which is not what this step measures.
         wonPlace->SetStatus(OrderStatus::REPAIRED);
         StopTutorial();
         Script("click AuctionScreen/BackButton\nclick MapScreen/BackButton");
         OpenSellScreen(world(), wonPlace);
         Script("click Quick/QuickButton");
       }},
  };
  Step();
  EXPECT_EQ(MoneyBar(), std::to_string(StaticData::Gold()));
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const int before = StaticData::Gold();
    change.act();
    if (HasFatalFailure()) return;
    Step();
    // Guards the check after it: if the action did nothing, the bar would still match the old sum
    // and the step would pass without testing anything.
    EXPECT_NE(StaticData::Gold(), before) << "the step changed no money";
    EXPECT_EQ(MoneyBar(), std::to_string(StaticData::Gold()));
  }
}

}  // namespace
}  // namespace wrenchly::testing
