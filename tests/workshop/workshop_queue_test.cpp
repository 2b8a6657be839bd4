// The workshop's shortcuts as the player meets them: the refusal's offer to take off what is in
// the way, "Put back" in mount mode, one part every 0.3 s through the same rules as by hand, the
// first refusal and a press ending the run; and over a hard order of every model, the parts a
// player would have taken off, and the car complete again afterwards.
#include <set>

#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "tests/parking/game_steps.h"
#include "tests/workshop/touch_fixture.h"
#include "workshop/workshop_queue.h"

namespace wrenchly::testing {
namespace {

// Names rather than pointers, so a bought part that stands in for the old one counts as the same.
// Two parts of one name would count once.
std::set<std::string> MountedNames(CarConstructorCore& core) {
  std::set<std::string> names;
  for (CarPart* p : core.Car->GetComponentsInChildren<CarPart>(false)) names.insert(p->gameObject().name());
  return names;
}

// A one-way difference: {A, B} minus {B, C} is {A}, and C goes unreported. An empty result
// therefore means that nothing of `a` is missing from `b`, not that the two are equal.
std::set<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> out;
  for (const auto& s : a)
    if (!b.count(s)) out.insert(s);
  return out;
}

class QueueTest : public TouchTest {
 protected:
  WorkshopQueue& queue() { return *WorkshopQueue::Of(world()); }
  bool Shown(const std::string& button) { return IsShown(world().Find("UnmountScreen/" + button, true)); }
  // Read from the state dump, in the order the parts will be handled. A part already handled is no
  // longer in the list.
  std::vector<std::string> QueueInDump() {
    return engine::StateDump::Build(world())["workshop"]["queue"].get<std::vector<std::string>>();
  }
  // The cap of 600 steps makes a run that never ends fail instead of hanging. A failed assertion
  // here returns from this helper only, not from the test that called it.
  void WaitForQueue() {
    for (int i = 0; i < 600 && queue().Busy(); ++i) Step();
    ASSERT_FALSE(queue().Busy());
  }
};

TEST_F(QueueTest, TheRefusalOffersToTakeOffWhatIsInTheWayOnePartEveryThreeTenthsThenSelectsThePart) {
  SwitchMode(GameMode::Unmount);
  Script("touch-part EngineBlock\ntouch-part EngineBlock");
  CarPart* block = OnCar("EngineBlock");
  ASSERT_EQ(core().TextToShow, "Unmount Crankshaft first!");
  ASSERT_TRUE(Shown("ClearWayButton")) << "the offer comes with the refusal";
  EXPECT_FALSE(Shown("PutBackButton"));
  // Taken before the click, because the answer depends on what is still on the car. The order
  // matters too: element 0 comes off at once, so element 1 must head the queue afterwards.
  const std::vector<CarPart*> inTheWay = WorkshopQueue::PartsInTheWay(core(), *block);
  ASSERT_GT(inTheWay.size(), 10u) << "every engine part sits on the block";
  const std::set<std::string> before = MountedNames(core());
  const int equips = Plays("EquipSound");
  int unmounted = 0;
  auto token = core().UnmountPart.Add([&](CarPart*) { ++unmounted; });

  Click("ClearWayButton");
  EXPECT_EQ(unmounted, 1) << "the first part comes off at once";
  ASSERT_EQ(QueueInDump().size(), inTheWay.size() - 1);
  EXPECT_EQ(QueueInDump().front(), inTheWay[1]->gameObject().name());
  EXPECT_FALSE(Shown("ClearWayButton")) << "taken, the offer goes";
  // 0.25 s is still short of the 0.3 s pace. The further 0.1 s brings the total to 0.35 s, past
  // the second part's turn but well before the third's at 0.6 s.
  StepSeconds(0.25f);
  EXPECT_EQ(unmounted, 1);
  StepSeconds(0.1f);
  EXPECT_EQ(unmounted, 2) << "the next one 0.3 s later";
  WaitForQueue();
  EXPECT_EQ(unmounted, static_cast<int>(inTheWay.size()));
  EXPECT_EQ(Plays("EquipSound"), equips + unmounted) << "each with the sound of a hand's unmount";
  EXPECT_TRUE(QueueInDump().empty());
  std::set<std::string> expected;
  for (CarPart* p : inTheWay) expected.insert(p->gameObject().name());
  // Comparing whole sets shows both that every listed part came off and that nothing else did.
  EXPECT_EQ(Minus(before, MountedNames(core())), expected);
  for (CarPart* p : inTheWay) EXPECT_NE(Loose(p->gameObject().name() + "_FAKE"), nullptr) << p->name();
  // The run clears the way but leaves the block itself on the car, so taking it off still needs
  // the hold below.
  EXPECT_EQ(core().SelectedCarPart(), block) << "the part is selected for the player's hold";
  EXPECT_TRUE(IsGreen(block));
  Script("hold-part EngineBlock 0.7");
  EXPECT_EQ(OnCar("EngineBlock"), nullptr);
  // The handler refers to the local counter, so it has to go before the counter does.
  core().UnmountPart.Remove(token);
}

TEST_F(QueueTest, TheOfferGoesWithTheTipAndIsNotMadeForAPartNothingSitsOn) {
  SwitchMode(GameMode::Unmount);
  Script("touch-part EngineBlock\ntouch-part EngineBlock");
  ASSERT_TRUE(Shown("ClearWayButton"));
  // Long enough for the tip to run out by itself, with no touch in between that could take the
  // offer away.
  StepSeconds(3.1f);
  EXPECT_FALSE(core().ShowTipText);
  EXPECT_FALSE(Shown("ClearWayButton"));

  Script("touch-part EngineBlock\ntouch-part Wheel_FrontLeft");
  EXPECT_FALSE(Shown("ClearWayButton")) << "a tap on another part takes the selection, and the offer, away";
  Script("hold-part Wheel_FrontLeft 0.7");
  EXPECT_EQ(OnCar("Wheel_FrontLeft"), nullptr);
  EXPECT_FALSE(Shown("ClearWayButton"));
}

TEST_F(QueueTest, APressAnywhereStopsTheRun) {
  SwitchMode(GameMode::Unmount);
  // 0.35 s covers the part taken at once and the one at 0.3 s, which leaves the run stopped midway
  // with parts still queued.
  Script("touch-part EngineBlock\ntouch-part EngineBlock\nclick ClearWayButton\nwait 0.35");
  const std::set<std::string> early = MountedNames(core());
  ASSERT_TRUE(queue().Busy());
  Script("pointer 640 660\npress\nrelease");  // empty floor below the car
  EXPECT_FALSE(queue().Busy());
  EXPECT_TRUE(QueueInDump().empty());
  // At one part every 0.3 s, a run still going would take off about six more in this time.
  StepSeconds(2);
  EXPECT_EQ(MountedNames(core()).size(), early.size()) << "nothing more comes off";
  EXPECT_NE(OnCar("EngineBlock"), nullptr);
}

// A broken disk behind its wheel and caliper: the way cleared, the disk taken off and a new one
// bought, "Put back" mounts the intact disk rather than the broken one, then the rest.
TEST_F(QueueTest, PutBackMountsTheBestLoosePartOfEachFreePlaceInAssemblyOrder) {
  StaticData::SetGold(10000);
  CarPart* disk = OnCar("BrakeDisk_FrontLeft");
  disk->SetIsBroken(true);
  disk->SetCondition(100);  // as good as new on paper: only its being broken tells them apart
  SwitchMode(GameMode::Unmount);
  ASSERT_TRUE(queue().ClearTheWayTo(*disk));
  WaitForQueue();
  EXPECT_EQ(OnCar("Wheel_FrontLeft"), nullptr);
  EXPECT_EQ(OnCar("Caliper_FrontLeft"), nullptr);
  ASSERT_TRUE(Unmount("BrakeDisk_FrontLeft"));
  ASSERT_TRUE(core().BuyFittingPart(*disk, 0));
  // A purchase goes to the end of the loose list. The old and the new disk share a name, so only
  // the pointers tell them apart from here on.
  CarPart* bought = core().InactiveCarParts().back().Get();

  SwitchMode(GameMode::Mount);
  Step();
  EXPECT_TRUE(Shown("PutBackButton"));
  Click("PutBackButton");
  // The disk is absent from the list because it is mounted on the click itself.
  EXPECT_EQ(QueueInDump(), (std::vector<std::string>{"Caliper_FrontLeft", "Wheel_FrontLeft"}))
      << "the disk first, then the caliper that sits on it, then the wheel";
  WaitForQueue();
  EXPECT_EQ(core().ParamsKeeper()->WheelFL()->BrakeDisk.Get(), &bought->gameObject());
  EXPECT_FALSE(core().InLooseList(bought));
  EXPECT_TRUE(core().InLooseList(disk)) << "the broken disk stays in storage";
  EXPECT_NE(OnCar("Caliper_FrontLeft"), nullptr);
  ASSERT_NE(OnCar("Wheel_FrontLeft"), nullptr);
  // The wheel hangs under the disk in the scene tree, so its parent shows which of the two disks
  // it was fitted to.
  EXPECT_EQ(&OnCar("Wheel_FrontLeft")->transform().parent()->gameObject(), &bought->gameObject());
  EXPECT_TRUE(core().isSuspensionOk);
  for (const auto& ref : core().InactiveCarParts())
    if (CarPart* p = ref.Get()) {
      EXPECT_FALSE(p->IsFake()) << p->name() << " is left";
    }
  EXPECT_FALSE(Shown("PutBackButton")) << "nothing is left to put back";
}

TEST_F(QueueTest, PutBackStopsAtThePartItCannotPlaceWithTheRefusalsTipAndSound) {
  SwitchMode(GameMode::Unmount);
  ASSERT_TRUE(Unmount("Wheel_FrontLeft"));
  ASSERT_TRUE(Unmount("Caliper_FrontLeft"));
  ASSERT_TRUE(Unmount("BrakeDisk_FrontLeft"));
  // With its disk sold, the corner has a free place that no loose part can fill, and the caliper
  // that needs the disk must be refused.
  core().SellPart(Loose("BrakeDisk_FrontLeft"));
  SwitchMode(GameMode::Mount);
  const int errors = Plays("ErrorSound");
  ASSERT_TRUE(queue().PutBack());
  WaitForQueue();
  EXPECT_EQ(core().TextToShow, "Mount Front left brake disk first!");
  // One more error and no second: had the run gone on to the wheel, that refusal would have
  // sounded too.
  EXPECT_EQ(Plays("ErrorSound"), errors + 1);
  EXPECT_NE(Loose("Caliper_FrontLeft"), nullptr);
  EXPECT_NE(Loose("Wheel_FrontLeft"), nullptr) << "nothing after the refusal is tried";
}

// How a player finds what is in the way: press the part, take off the one the refusal names
// (finding what is in its way the same way), and press again, until the part may come off.
void TakeOffByTips(CarConstructorCore& core, CarPart& target, std::set<std::string>& taken) {
  // Each round takes off one part, so the limit only ends a refusal that keeps coming back. On
  // success the target is still on the car, and unmounting it is left to the caller.
  for (int guard = 0; guard < 100; ++guard) {
    if (core.CheckOnUnmount(&target, true, false)) return;
    const std::string tip = core.TextToShow;
    ASSERT_TRUE(tip.starts_with("Unmount ") && tip.ends_with(" first!")) << tip;
    // Cuts off the 8 characters of "Unmount " and the 7 of " first!". "Unmount Crankshaft first!"
    // has 25, so 10 are kept from position 8: "Crankshaft".
    const std::string name = tip.substr(8, tip.size() - 8 - 7);
    CarPart* onTop = nullptr;
    // The tip uses the displayed name, so the search compares `showedname` and not the object's
    // name.
    for (CarPart* p : core.Car->GetComponentsInChildren<CarPart>(false))
      if (p->showedname == name) onTop = p;
    ASSERT_NE(onTop, nullptr) << name;
    TakeOffByTips(core, *onTop, taken);
    // A fatal failure in the nested call ends only that call, so it is passed on here before a
    // part that may still be blocked is unmounted.
    if (::testing::Test::HasFatalFailure()) return;
    core.UnMountPart(onTop, true, true);
    taken.insert(onTop->gameObject().name());
  }
  FAIL() << "the refusals never end";
}

class HardOrderQueueTest : public WorkshopTest {
 protected:
  WorkshopQueue& queue() { return *WorkshopQueue::Of(world()); }
  void SwitchMode(GameMode mode) { GameManager::Instance(world())->SwitchGameMode(mode); }
  // Coarser frames: only the queue's own pace matters here.
  void WaitForQueue() {
    // At most 1000 frames of 0.1 s, or 100 s of game time.
    for (int i = 0; i < 1000 && queue().Busy(); ++i) testing::StepSeconds(world(), 0.1f, 0.1f);
    ASSERT_FALSE(queue().Busy());
  }
  // Expects a car with parts off and leaves the game in unmount mode again, ready for the next
  // clearing.
  void PutBackAndExpectComplete(const std::set<std::string>& complete) {
    SwitchMode(GameMode::Mount);
    ASSERT_TRUE(queue().PutBack());
    WaitForQueue();
    EXPECT_EQ(Minus(complete, MountedNames(core())), std::set<std::string>{}) << "still off after Put back";
    EXPECT_TRUE(core().isEngineOk);
    EXPECT_TRUE(core().isSuspensionOk);
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get()) {
        // Only placeholders of the car now on the lift count against it; real parts may stay in
        // storage.
        EXPECT_FALSE(p->IsFake() && p->TakenOffCar == core().Car.Get()) << p->name();
      }
    SwitchMode(GameMode::Unmount);
  }
};

TEST_F(HardOrderQueueTest, ClearingTheWayToEachBrokenEnginePartTakesOffWhatAPlayerWouldAndPutBackCompletesTheCar) {
  StaticData::SetGold(100000);
  Game game{world()};
  // Names are gathered before any order is started, and each model is looked up again by name in
  // its own round.
  std::vector<std::string> models;
  for (engine::Transform* t : core().CarsContainer->transform().children())
    if (auto* m = t->gameObject().GetComponent<ParametersKeeper>(); m && !IsCarCopy(t->gameObject()))
      models.push_back(m->CarName);
  ASSERT_GE(models.size(), 2u);
  int targets = 0;
  for (const std::string& model : models) {
    SCOPED_TRACE(model);
    Order& hard = game.order(OrderType::Hard);
    hard.Init(Model(model));
    // Asked before the order is parked, so that the same place can be cleared at the end of the
    // round.
    const int slot = game.parking().GetFreeSlot();
    ASSERT_GE(slot, 0);
    game.board().ToParking(&hard);
    StepSeconds(1.2f);
    ASSERT_EQ(core().ParamsKeeper()->CarName, model);
    SwitchMode(GameMode::Unmount);
    // Listed while the engine is whole, since clearing the way to one broken part may take others
    // off. The targets themselves are never unmounted directly, only the parts in their way.
    std::vector<engine::Ref<CarPart>> broken;
    for (CarPart* p : core().Engine->GetComponentsInChildren<CarPart>(false))
      if (p->IsBroken()) broken.emplace_back(p);
    const std::set<std::string> complete = MountedNames(core());
    for (const auto& ref : broken) {
      CarPart& target = *ref;
      SCOPED_TRACE(target.name());
      ++targets;
      ASSERT_TRUE(queue().ClearTheWayTo(target));
      WaitForQueue();
      const std::set<std::string> cleared = Minus(complete, MountedNames(core()));
      EXPECT_EQ(core().SelectedCarPart(), &target);
      EXPECT_TRUE(core().CheckOnUnmount(&target, true, false)) << core().TextToShow;
      PutBackAndExpectComplete(complete);

      // The second pass starts from the same complete car as the first, which is what makes the
      // two sets comparable.
      std::set<std::string> byTips;
      TakeOffByTips(core(), target, byTips);
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(cleared, byTips) << "exactly what a player following the refusals takes off";
      PutBackAndExpectComplete(complete);
    }
    game.place(static_cast<size_t>(slot)).ClearPlace();
    Step();
  }
  // Without this, the loop over broken parts could pass by having nothing to do.
  EXPECT_GT(targets, static_cast<int>(models.size())) << "hard orders break engine parts";
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no error on the way";
}

}  // namespace
}  // namespace wrenchly::testing
