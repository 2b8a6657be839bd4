// Placeholders as the player meets them, by touch and by the storage list: a brake disk replaced
// at the front left corner with no error on the way and the wheel back in its place, and the
// placeholders of a car that leaves the lift going with it.
#include <fmt/format.h>

#include <sstream>

#include "app/script.h"
#include "save/save_data_container.h"
#include "tests/workshop/touch_fixture.h"

namespace wrenchly::testing {
namespace {

class PlaceholderTest : public TouchTest {
 protected:
  // Runs script lines; false when one of them fails (a part the camera does not see).
  bool TryScript(const std::string& lines) {
    std::ostringstream out, err;
    std::istringstream in(lines);
    ScriptRunner runner(session(), out);
    return runner.RunStream(in, "placeholder test", err) == 0;
  }
  // Like a player, from the view of the whole car in a mode ("2" unmount, "3" mount), or turned
  // a little round the car when that does not show the part. The player's way to the mount mode
  // goes through the unmount mode, which puts the body aside.
  void FromAView(const char* modeKey, const std::string& actions) {
    for (const char* turn : {"0", "-1", "1"}) {
      std::string view =
          fmt::format("key 1 down\nkey 1 up\nkey 2 down\nkey 2 up\nkey {0} down\nkey {0} up\nwait 0.5\n", modeKey);
      if (std::string(turn) != "0")
        view += fmt::format("pointer 700 560\npress\npointer 720 560\naxis Mouse X {}\nwait 0.45\naxis Mouse X 0\n"
                            "release\nwait 0.8\n",
                            turn);
      if (TryScript(view + actions)) return;
    }
    ADD_FAILURE() << "no view reaches: " << actions;
  }
  void TakeOff(const std::string& name) { FromAView("2", fmt::format("touch-part {0}\nhold-part {0} 0.8\n", name)); }
  // Holds the placeholder and picks the first card of the storage list.
  void PutOn(const std::string& name) {
    FromAView("3", fmt::format("touch-part {0}_FAKE\nhold-part {0}_FAKE 0.8\nwait 0.2\n"
                               "click StorageScreen/ScrollRect/Container/{0}\nwait 0.3\n",
                               name));
  }
  std::vector<std::string> LooseNames() {
    std::vector<std::string> names;
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get()) names.push_back(p->gameObject().name());
    return names;
  }
  engine::Vector3 OnCarPosition(const std::string& name) {
    return core().Car->transform().InverseTransformPoint(OnCar(name)->transform().position());
  }
};

TEST_F(PlaceholderTest, ABrokenDiskReplacedByTouchPlaysNoErrorAndTheWheelIsBackInItsPlace) {
  StaticData::SetGold(10000);
  const engine::Vector3 wheelAt = OnCarPosition("Wheel_FrontLeft");
  CarPart* oldDisk = OnCar("BrakeDisk_FrontLeft");
  oldDisk->SetIsBroken(true);
  const int equips = Plays("EquipSound");
  for (const char* part : {"Wheel_FrontLeft", "Caliper_FrontLeft", "BrakeDisk_FrontLeft"}) TakeOff(part);
  ASSERT_EQ(OnCar("BrakeDisk_FrontLeft"), nullptr);

  // Mount mode, the camera still on the corner: a new disk from the shop panel of the disk's
  // placeholder; a press and hold on the placeholder right after the purchase opens the storage
  // list.
  Script("key 3 down\nkey 3 up\nwait 0.5\ntouch-part BrakeDisk_FrontLeft_FAKE\nwait 0.2\nclick ShopPanel/BuyButton\nwait 0.2\n"
         "touch-part BrakeDisk_FrontLeft_FAKE\nhold-part BrakeDisk_FrontLeft_FAKE 0.8\nwait 0.2");
  EXPECT_TRUE(GuiManager::Instance(world())->StorageScreen()->activeInHierarchy());
  Script("click StorageScreen/ScrollRect/Container/BrakeDisk_FrontLeft\nwait 0.3");  // the new one comes first
  PutOn("Caliper_FrontLeft");
  PutOn("Wheel_FrontLeft");
  Script("key 1 down\nkey 1 up\nwait 0.5");

  CarPart* disk = OnCar("BrakeDisk_FrontLeft");
  ASSERT_NE(disk, nullptr);
  EXPECT_NE(disk, oldDisk);
  EXPECT_FALSE(disk->IsBroken());
  EXPECT_TRUE(core().isSuspensionOk);
  EXPECT_EQ(Plays("ErrorSound"), 0) << "the last tip: " << core().TextToShow;
  EXPECT_EQ(Plays("EquipSound") - equips, 6) << "three parts off, three on";
  // Each placeholder went with the fit; only the broken disk is left in the garage.
  EXPECT_EQ(LooseNames(), std::vector<std::string>{"BrakeDisk_FrontLeft"});
  EXPECT_TRUE(core().InLooseList(oldDisk));
  EXPECT_LE((OnCarPosition("Wheel_FrontLeft") - wheelAt).Magnitude(), 0.01f) << "the wheel is back on its hub";
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "prerequisite that is not a car part"));
}

TEST_F(PlaceholderTest, APlaceholderGoesWithItsCarAndTheTakenOffPartStaysInStorage) {
  TakeOff("Wheel_FrontLeft");
  ASSERT_NE(Loose("Wheel_FrontLeft_FAKE"), nullptr);
  CarPart* wheel = Loose("Wheel_FrontLeft");
  ASSERT_NE(wheel, nullptr);

  // The next car comes onto the lift and the copy the wheel came off is removed.
  Script("key n down\nkey n up\nwait 1.5");
  EXPECT_EQ(LooseNames(), std::vector<std::string>{"Wheel_FrontLeft"});
  EXPECT_EQ(core().GarageGO->GetComponentsInChildren<CarPart>(true).size(), 1u) << "nothing else in the garage";
  const SaveData saved = SaveDataContainer::Instance(world())->BuildSaveData();
  ASSERT_EQ(saved.carPartsInGarage.size(), 1u);
  EXPECT_FALSE(saved.carPartsInGarage.items[0].isFake);
  EXPECT_EQ(saved.carPartsInGarage.items[0].carPartName, "Wheel_FrontLeft");

  // The new car's own wheel comes off and goes back through its own placeholder, which then
  // goes too; the first car's wheel, made for another model, stays in storage.
  TakeOff("Wheel_FrontLeft");
  PutOn("Wheel_FrontLeft");
  EXPECT_EQ(LooseNames(), std::vector<std::string>{"Wheel_FrontLeft"});
  EXPECT_EQ(Plays("ErrorSound"), 0) << core().TextToShow;
}

// The wheel's placeholder names the disk and the caliper it needs; selling the parts that stood
// there and fitting new ones leaves it knowing that, without a word in the log.
TEST_F(PlaceholderTest, APlaceholderKeepsItsPrerequisitesWhenTheOldPartsAreSold) {
  StaticData::SetGold(10000);
  for (const char* part : {"Wheel_FrontLeft", "Caliper_FrontLeft", "BrakeDisk_FrontLeft"}) ASSERT_TRUE(Unmount(part));
  for (const char* part : {"BrakeDisk_FrontLeft", "Caliper_FrontLeft"}) {
    CarPart* old = Loose(part);
    ASSERT_TRUE(core().BuyFittingPart(*old, 0));
    CarPart* bought = core().InactiveCarParts().back().Get();
    core().SellPart(old);
    Step();
    ASSERT_TRUE(MountInto(Loose(std::string(part) + "_FAKE"), bought)) << core().TextToShow;
  }
  Step();
  CarPart* wheelPlace = Loose("Wheel_FrontLeft_FAKE");
  ASSERT_NE(wheelPlace, nullptr);
  EXPECT_TRUE(wheelPlace->gameObject().activeSelf()) << "shown in blue, its prerequisites on the car";
  EXPECT_EQ(wheelPlace->DependsOnParts.size(), 2u);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "prerequisite that is not a car part"));
  EXPECT_TRUE(Mount("Wheel_FrontLeft"));
}

}  // namespace
}  // namespace wrenchly::testing
