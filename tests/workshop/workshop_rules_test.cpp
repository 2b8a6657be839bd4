// The workshop's rules on the real cars: every refusal with its tip, sound and box width, the
// completeness checks, placeholders in mount mode, duplicates at initialisation, the mode
// switch and the deferred save.
#include "save/save_data_container.h"
#include "tests/workshop/workshop_fixture.h"

namespace wrenchly::testing {
namespace {

// Puts the workshop's rules to the test at their limits and reads back the fields the core leaves:
// tip, font, box width, completeness flags, loose list and save count. A Refusal is one expected
// outcome, and ExpectRefusal runs a call and compares the core with it. The order of steps inside
// a test matters, since each unmount, mount or price set earlier decides which rule answers next.
// Tips and saves depend on time, so those checks step the clock to just before or just after a
// limit.
struct Refusal {
  std::string text;
  int box, font;
  bool sound;
};

class WorkshopRulesTest : public WorkshopTest {
 protected:
  // Runs `act`, which must refuse, and compares the tip it records and the error sound.
  template <class F>
  void ExpectRefusal(F&& act, const Refusal& r) {
    // Counted as a difference, because earlier refusals in the same test have already played the
    // sound.
    int before = Plays("ErrorSound");
    EXPECT_FALSE(act()) << r.text;
    EXPECT_EQ(core().TextToShow, r.text);
    EXPECT_TRUE(core().ShowTipText);
    EXPECT_EQ(core().timeToShow, 3);
    EXPECT_EQ(core().FontSize, r.font) << r.text;
    EXPECT_EQ(core().boxwidth, r.box) << r.text;
    EXPECT_EQ(Plays("ErrorSound") - before, r.sound ? 1 : 0) << r.text;
  }
};

TEST_F(WorkshopRulesTest, EveryRefusalRecordsItsTip) {
  Select("Kolkhoznik");
  // The width is 12 for each character of the part names plus a fixed share: Front left shock
  // absorber has 25 characters, so 12 * 25 + 192 = 492.
  ExpectRefusal([&] { return Unmount("Hub_FrontLeft"); }, {"Unmount Front left shock absorber first!", 12 * 25 + 192, 24, true});
  // The block rule refuses, and plays its sound, even with false as the second argument.
  ExpectRefusal([&] { return core().CheckOnUnmount(OnCar("EngineBlock"), false, false); },
                {"Unmount all engine parts before unmounting engine block!", 696, 24, true});
  EXPECT_TRUE(core().CheckOnUnmount(OnCar("Hub_FrontLeft"), false, false)) << "without sound only the block rule applies";

  ASSERT_TRUE(Unmount("Wheel_FrontLeft"));
  ASSERT_TRUE(Unmount("Caliper_FrontLeft"));
  // The disk is still on the car, so only the caliper is named: 24 characters give 12 * 24 + 156 =
  // 444.
  ExpectRefusal([&] { return core().CheckOnMount(Loose("Wheel_FrontLeft_FAKE"), false); },
                {"Mount Front left brake caliper first!", 12 * 24 + 156, 24, true});
  ASSERT_TRUE(Unmount("BrakeDisk_FrontLeft"));
  // With both gone the names are joined by a comma and a space, which count too: 21 + 2 + 24 = 47
  // characters, a width of 720.
  ExpectRefusal([&] { return core().CheckOnMount(Loose("Wheel_FrontLeft_FAKE"), false); },
                {"Mount Front left brake disk, Front left brake caliper first!", 12 * 47 + 156, 24, true});
  // The absorber has to go before the hub, as the first refusal showed, and the arm last, so that
  // the hub's placeholder then lacks its arm.
  ASSERT_TRUE(Unmount("Absorber_FrontLeft"));
  ASSERT_TRUE(Unmount("Hub_FrontLeft"));
  ASSERT_TRUE(Unmount("Arm_FrontLeft"));
  ExpectRefusal([&] { return core().CheckOnMount(Loose("Hub_FrontLeft_FAKE"), false); },
                {"Mount Front left control arm first!", 12 * 22 + 156, 24, true});

  // A part of the same display name already on the car (hidden ones count). The part goes back
  // without the player picking its placeholder, which therefore stays.
  ASSERT_TRUE(Unmount("AirFilter"));
  core().SetSelectedCarPart(nullptr);
  core().MountPart(Loose("AirFilter"), true);
  ExpectRefusal([&] { return core().CheckOnMount(Loose("AirFilter_FAKE"), false); },
                {"Air filter is already mounted on car!", 12 * 10 + 336, 24, true});

  // A corner already holding that kind refuses without a sound.
  ASSERT_TRUE(Unmount("Wheel_FrontRight"));
  // Fetched while the wheel is loose; with nothing selected, the mount below leaves this
  // placeholder in place for the check.
  CarPart* placeholder = Loose("Wheel_FrontRight_FAKE");
  core().SetSelectedCarPart(nullptr);
  core().MountPart(Loose("Wheel_FrontRight"), true);
  // Renamed so that the rule on equal display names does not match and the rule on the corner gets
  // to answer.
  OnCar("Wheel_FrontRight")->showedname = "Spare wheel";
  // This tip is built from the location and the kind, not from the display name: 10 + 5 characters
  // give 12 * 15 + 348 = 528.
  ExpectRefusal([&] { return core().CheckOnMount(placeholder, false); },
                {"FrontRight Wheel is already mounted on car!", 12 * (10 + 5) + 348, 24, false});

  StaticData::SetGold(10);
  ExpectRefusal([&] { return core().BuyFittingPart(*OnCar("Hub_RearLeft"), 0); },
                {"You don't have enough money!", 348, 24, true});
  EXPECT_EQ(StaticData::Gold(), 10);
  ExpectRefusal([&] { return core().BuyFittingPart(*OnCar("Hood"), 0); },
                {"Hood is not sold in the shop!", 12 * 4 + 300, 24, true});
  StaticData::SetGold(OnCar("Hub_RearLeft")->Price);
  EXPECT_TRUE(core().BuyFittingPart(*OnCar("Hub_RearLeft"), 0));
  EXPECT_EQ(StaticData::Gold(), 0) << "money equal to the price is enough";
  // The message of a successful purchase is smaller, with 7 for each character in place of 12: 7 *
  // 13 + 126 = 217.
  EXPECT_EQ(core().FontSize, 14);
  EXPECT_EQ(core().boxwidth, 7 * 13 + 126);
  StepSeconds(3.1f);
  EXPECT_FALSE(core().ShowTipText) << "a tip is shown for three seconds";
}

TEST_F(WorkshopRulesTest, CompletenessFollowsDriveLayoutAndRequiredParts) {
  struct Case {
    const char* car;
    const char* hidden;  // part taken away (hidden on the car)
    bool engineOk, suspensionOk;
  };
  // The two flags are independent: a hidden part clears one of them at most, and the other must
  // stay true.
  const Case cases[] = {
      {"Kolkhoznik", nullptr, true, true},  // RWD, no bearing bridge at all
      {"Sputnik", "CamshaftBearingBridge", false, true},
      {"Taiga", "CamshaftBearingBridge", false, true},  // AWD needs it too
      {"Sputnik", "Arm_FrontLeft", true, false},
      {"Sputnik", "BeamAxle", true, false},
      {"Volna", "AirFilter", false, true},
      {"Volna", "Caliper_RearLeft", true, true},  // no corner needs a caliper
  };
  for (const Case& c : cases) {
    Select(c.car);
    if (c.hidden) {
      // Hiding the object bypasses the core, so CheckAll has to be called by hand before the flags
      // are read.
      OnCar(c.hidden)->gameObject().SetActive(false);
      core().CheckAll();
    }
    EXPECT_EQ(core().isEngineOk, c.engineOk) << c.car << " without " << (c.hidden ? c.hidden : "nothing");
    EXPECT_EQ(core().isSuspensionOk, c.suspensionOk) << c.car << " without " << (c.hidden ? c.hidden : "nothing");
    // Shown again because later rows use the same model and must start from a complete car. OnCar
    // still finds the part while it is hidden.
    if (c.hidden) OnCar(c.hidden)->gameObject().SetActive(true);
  }
  // A rear corner has no arm on any model and is complete without one.
  Select("Volna");
  EXPECT_EQ(core().ParamsKeeper()->WheelRL()->Arm.Get(), nullptr);
  EXPECT_TRUE(core().isSuspensionOk);
  // Drive flags follow the block.
  for (aWheel& w : core().ParamsKeeper()->Wheels)
    EXPECT_EQ(w.motor, w.wheelLocation == WheelLocation::RL || w.wheelLocation == WheelLocation::RR);
}

TEST_F(WorkshopRulesTest, MountModeShowsBlueOnlyThePlaceholdersWhosePrerequisitesStand) {
  Select("Pchelka");
  ASSERT_TRUE(Unmount("Wheel_FrontLeft"));
  ASSERT_TRUE(Unmount("Caliper_FrontLeft"));
  ASSERT_TRUE(Unmount("BrakeDisk_FrontLeft"));
  GameManager::Instance(world())->SwitchGameMode(GameMode::Mount);
  CarPart* disk = Loose("BrakeDisk_FrontLeft_FAKE");
  EXPECT_TRUE(disk->gameObject().activeSelf());
  // Only the disk has what it needs on the car. The caliper waits for the disk, and the wheel for
  // both.
  for (auto& m : disk->GetComponent<engine::MeshRenderer>()->materials) EXPECT_EQ(m.color(), engine::Color::Blue());
  EXPECT_FALSE(Loose("Caliper_FrontLeft_FAKE")->gameObject().activeSelf());
  EXPECT_FALSE(Loose("Wheel_FrontLeft_FAKE")->gameObject().activeSelf());
  EXPECT_FALSE(Loose("BrakeDisk_FrontLeft")->gameObject().activeSelf()) << "real loose parts stay hidden";
  EXPECT_TRUE(core().car_rigidbody->isKinematic);

  GameManager::Instance(world())->SwitchGameMode(GameMode::Unmount);
  EXPECT_FALSE(disk->gameObject().activeSelf());
  // Leaving mount mode must undo the blue, so the colour is compared with the defaults the part
  // keeps.
  EXPECT_EQ(disk->GetComponent<engine::MeshRenderer>()->materials[0].color(), disk->DefaultMaterialsColors()[0]);
  EXPECT_FALSE(core().BodyShow);
  EXPECT_TRUE(core().SuspensionShow && core().EngineShow);
  GameManager::Instance(world())->SwitchGameMode(GameMode::Garage);
  EXPECT_TRUE(core().BodyShow);
  EXPECT_EQ(core().CameraController->camtype, CamType::BodyCam);
  // Comes last because the manager is left holding a value outside the enum.
  EXPECT_THROW(GameManager::Instance(world())->SwitchGameMode(static_cast<GameMode>(7)), engine::ArgumentOutOfRange);
  EXPECT_EQ(static_cast<int>(GameManager::Instance(world())->CurrentGameMode()), 7) << "stored before the error";
}

TEST_F(WorkshopRulesTest, ASecondPartOfAKindComesOffWhenTheCarIsOpened) {
  ParametersKeeper* model = Model("Strela");
  engine::SceneObject* wheel = &model->gameObject().transform().Find("Suspension/Hub_FrontLeft/BrakeDisk_FrontLeft/Wheel_FrontLeft")->gameObject();
  model->gameObject().SetActive(true);
  // The twin must hang on the disk before Select, since opening the car is what sorts out
  // duplicates.
  engine::SceneObject& twin = world().Clone(*wheel, &wheel->transform().parent()->gameObject());
  Select("Strela");
  EXPECT_TRUE(wheel->activeSelf()) << "the first in list order stays";
  EXPECT_FALSE(twin.activeSelf());
  EXPECT_TRUE(core().InLooseList(twin.GetComponent<CarPart>()));
  EXPECT_NE(Loose("Wheel_FrontLeft_FAKE"), nullptr);
  EXPECT_TRUE(core().suspensiontypeindex[static_cast<int>(CarPart::SuspensionPartType::Wheel)][0]);
  EXPECT_TRUE(core().isSuspensionOk);
}

TEST_F(WorkshopRulesTest, ManyChangesWithinTenSecondsMakeOneSave) {
  auto* save = SaveDataContainer::Instance(world());
  int before = save->SaveCount();
  StepSeconds(1);
  for (int i = 0; i < 10; ++i) {
    StaticData::SetGold(100 + i);
    GameManager::Instance(world())->SetDataDirty();
  }
  // 1 + 8.7 = 9.7 seconds have passed here, and the next step makes 10.2. The save then comes 9.2
  // seconds after the changes, so the ten seconds do not start at the change.
  StepSeconds(8.7f);
  EXPECT_EQ(save->SaveCount(), before) << "nothing before ten seconds";
  StepSeconds(0.5f);
  EXPECT_EQ(save->SaveCount(), before + 1);
  // Longer than a whole period, so an unwanted second save would show up.
  StepSeconds(12);
  EXPECT_EQ(save->SaveCount(), before + 1) << "no change, no save";
  // A negative amount is stored as zero.
  StaticData::SetGold(-5);
  EXPECT_EQ(StaticData::Gold(), 0);
}

}  // namespace
}  // namespace wrenchly::testing
