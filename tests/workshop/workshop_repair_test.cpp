// Whole repairs through the workshop: a broken front-left brake disk replaced, every model
// taken fully apart and rebuilt, and what the state dump shows of it.
#include "tests/workshop/workshop_fixture.h"

namespace wrenchly::testing {
namespace {

// Drives the workshop core directly through whole repairs and reads back what each step leaves on
// the car, in the loose list and in the state dump. Unmounting moves a part to the loose list and
// leaves a placeholder with the suffix _FAKE; mounting goes through that placeholder. TakeApart
// and PutBack share only the core, so the second depends on the loose parts and placeholders the
// first left there. Both repeat passes until one changes nothing, and their counts must agree.
TEST_F(WorkshopTest, AfterStartNoCarIsOnTheLiftAndTheShopIsHidden) {
  EXPECT_EQ(core().Car.Get(), nullptr);
  EXPECT_TRUE(core().AreNecessaryVarsAssigned);
  // Passing true includes hidden objects. Without it the hidden cars would be left out and the
  // loop would check nothing.
  for (ParametersKeeper* car : core().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
    EXPECT_FALSE(car->gameObject().activeSelf());
  for (CarPart* t : core().ShopGO->GetComponentsInChildren<CarPart>(true)) EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(WorkshopTest, ABrokenFrontLeftBrakeDiskIsReplacedAndTheCarIsCompleteAgain) {
  StaticData::SetGold(10000);
  Select("Kolkhoznik");
  ASSERT_TRUE(core().isEngineOk && core().isSuspensionOk);
  CarPart* disk = OnCar("BrakeDisk_FrontLeft");
  disk->SetIsBroken(true);
  StepSeconds(2.1f);  // the shop templates move onto the car's places

  EXPECT_FALSE(Unmount("BrakeDisk_FrontLeft")) << "the wheel and the caliper sit on it";
  EXPECT_EQ(core().TextToShow, "Unmount Front left wheel first!");
  // The corner comes off from the outside in, wheel, caliper, then disk, and goes back in the
  // reverse order.
  ASSERT_TRUE(Unmount("Wheel_FrontLeft"));
  ASSERT_TRUE(Unmount("Caliper_FrontLeft"));
  ASSERT_TRUE(Unmount("BrakeDisk_FrontLeft"));
  EXPECT_FALSE(core().isSuspensionOk);
  ASSERT_NE(Loose("BrakeDisk_FrontLeft_FAKE"), nullptr);

  int before = StaticData::Gold();
  // Index 0 names the same template as the purchase below, so its position can be compared with
  // that of the bought part.
  CarPart* shopDisk = core().ShopTemplatesFor(*disk).at(0);
  ASSERT_TRUE(core().BuyFittingPart(*disk, 0));
  EXPECT_EQ(StaticData::Gold(), before - disk->Price);
  EXPECT_EQ(core().TextToShow, "Front left brake disk added to garage");
  // A purchase is appended to the loose list, so the last entry is the new disk only while nothing
  // else joins the list in between.
  CarPart* bought = core().InactiveCarParts().back().Get();
  EXPECT_FALSE(bought->IsBroken());
  EXPECT_EQ(bought->Condition(), 100);
  EXPECT_TRUE(engine::Vector3::Near(bought->transform().position(), shopDisk->transform().position(), 1e-3f))
      << "a bought part lies where its template stands, on the car's place";

  // The old disk pointer is not used after the sale.
  core().SellPart(disk);
  ASSERT_TRUE(MountInto(Loose("BrakeDisk_FrontLeft_FAKE"), bought));
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Mount);
  ASSERT_TRUE(Mount("Caliper_FrontLeft"));
  ASSERT_TRUE(Mount("Wheel_FrontLeft"));
  Step();
  EXPECT_TRUE(core().isEngineOk);
  EXPECT_TRUE(core().isSuspensionOk);
  for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false)) EXPECT_FALSE(p->IsBroken()) << p->name();

  // The wheel hangs on the new disk, outboard of it.
  CarPart* wheel = OnCar("Wheel_FrontLeft");
  // Comparing object addresses proves that the wheel hangs on the bought disk and not on another
  // object of the same name.
  EXPECT_EQ(&wheel->transform().parent()->gameObject(), &bought->gameObject());
  // On the left side of the car, outboard means a smaller x. For a right wheel the comparison
  // would turn round.
  EXPECT_LT(wheel->transform().position().x, bought->transform().position().x);

  engine::Json dump = engine::StateDump::Build(world());
  EXPECT_EQ(dump["workshop"]["car"]["carName"], "Kolkhoznik");
  EXPECT_TRUE(dump["workshop"]["engineOk"].get<bool>());
  EXPECT_TRUE(dump["workshop"]["suspensionOk"].get<bool>());
  EXPECT_EQ(dump["money"].get<int>(), StaticData::Gold());
  EXPECT_EQ(dump["mode"], "Mount");
  // Without this flag the test would pass silently if the dump listed no such wheel.
  bool found = false;
  for (const auto& p : dump["workshop"]["car"]["parts"])
    if (p["name"] == "Wheel_FrontRight") {
      found = true;
      EXPECT_EQ(p["family"], "SuspensionPart");
      EXPECT_EQ(p["kind"], "Wheel");
      EXPECT_EQ(p["location"], "FrontRight");
      EXPECT_EQ(p["node"], "Wheels");
      EXPECT_EQ(p["dependsOn"], engine::Json::array({"BrakeDisk_FrontRight", "Caliper_FrontRight"}));
    }
  EXPECT_TRUE(found);
}

// Takes every part off that the rules let off, until none is left.
int TakeApart(WorkshopTest& t, CarConstructorCore& core) {
  int taken = 0;
  // A part blocked early in a pass may be freed by one taken later in it, so passes repeat until
  // one takes nothing.
  for (bool progress = true; progress;) {
    progress = false;
    for (CarPart* p : core.Car->GetComponentsInChildren<CarPart>(false)) {
      // The list was collected before this pass removed anything, so a part in it may be hidden by
      // now.
      if (!p->unMountable || !p->gameObject().activeInHierarchy()) continue;
      // The second argument must be true. With false only the engine block rule applies, and parts
      // would come off from under others.
      if (core.CheckOnUnmount(p, true, false)) {
        core.UnMountPart(p, true, true);
        ++taken;
        progress = true;
      }
    }
  }
  (void)t;
  return taken;
}

// Mounts, through its placeholder, every loose real part whose prerequisites stand.
int PutBack(CarConstructorCore& core) {
  int mounted = 0;
  for (bool progress = true; progress;) {
    progress = false;
    // A copy, because mounting changes the core's own list while this loop runs.
    std::vector<engine::Ref<CarPart>> loose = core.InactiveCarParts();
    for (const auto& ref : loose) {
      CarPart* fake = ref.Get();
      if (!fake || !fake->IsFake() || !fake->gameObject().name().ends_with("_FAKE")) continue;
      // Cuts the five characters of _FAKE: the 20 of Wheel_FrontLeft_FAKE become the 15 of
      // Wheel_FrontLeft. The suffix test above keeps the subtraction from going below zero.
      std::string realName = fake->gameObject().name().substr(0, fake->gameObject().name().size() - 5);
      CarPart* real = nullptr;
      // Searches the current list, not the copy, so a part mounted earlier in this pass is not
      // found again. With several of one name, the last wins.
      for (const auto& r : core.InactiveCarParts())
        if (CarPart* p = r.Get(); p && !p->IsFake() && p->gameObject().name() == realName) real = p;
      if (!real || !core.CheckOnMount(fake, false)) continue;
      // Mounting uses up the selected placeholder; with none selected it would stay behind.
      core.SetSelectedCarPart(fake);
      core.MountPart(real, true);
      ++mounted;
      progress = true;
    }
  }
  return mounted;
}

TEST_F(WorkshopTest, EveryModelComesFullyApartAndGoesBackTogether) {
  std::vector<std::string> names;
  for (ParametersKeeper* car : core().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
    names.push_back(car->CarName);
  for (const std::string& name : names) {
    Select(name);
    ASSERT_TRUE(core().isEngineOk && core().isSuspensionOk) << name << " arrives complete";
    // Each flag adds 0 or 1. Counted before anything comes off, as the figure the teardown must
    // reach.
    size_t mountable = 0;
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false)) mountable += p->unMountable;
    int taken = TakeApart(*this, core());
    EXPECT_EQ(static_cast<size_t>(taken), mountable) << name << ": every part that can come off came off";
    EXPECT_FALSE(core().isEngineOk) << name;
    int mounted = PutBack(core());
    EXPECT_EQ(mounted, taken) << name << ": every part went back on";
    EXPECT_TRUE(core().isEngineOk) << name;
    EXPECT_TRUE(core().isSuspensionOk) << name;
    // Hidden parts are included here, so one that was left switched off on the car is found.
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(true))
      EXPECT_TRUE(p->gameObject().activeSelf()) << name << ": " << p->gameObject().Path();
    // The engine parts are back inside the block and every wheel on its disk.
    ParametersKeeper* car = core().ParamsKeeper();
    for (aWheel& w : car->Wheels) {
      ASSERT_TRUE(w.Wheel && w.BrakeDisk) << name;
      EXPECT_EQ(&w.Wheel->transform().parent()->gameObject(), w.BrakeDisk.Get()) << name;
    }
    EXPECT_EQ(&OnCar("CylinderHead")->transform().parent()->gameObject(), car->Engine.EngineBlock.Get()) << name;
    Step();
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no error on the way";
}

}  // namespace
}  // namespace wrenchly::testing
