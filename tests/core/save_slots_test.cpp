// The three garages as the player keeps them: each slot its own file, untouched by play in
// another; each back after a restart, through the garage picker or --slot; a damaged one set
// aside alone; and one started afresh with its old save kept as the backup.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "engine/platform/app_data.h"
#include "engine/platform/file_io.h"
#include "save/save_codec.h"
#include "save/save_data_container.h"
#include "save/save_file.h"
#include "save/save_slots.h"
#include "screens/garage_choice.h"
#include "tests/core/save_file_bytes.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int32_t MoneyIn(const fs::path& path) {
  DecodedSave decoded = ReadSave(path);
  EXPECT_TRUE(decoded.data) << path << ": " << decoded.reason;
  return decoded.data ? decoded.data->gold : -1;
}

class SaveSlotsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();
  }
  fs::path Slot(int n) const { return dataDir() / SlotFileName(n); }
  json Dump() { return engine::StateDump::Build(world()); }
  // A run of `slot` (none: as the player starts the game) on the same data folder.
  void Restart(std::optional<int> slot = std::nullopt) {
    session().Quit();
    StartGame(1, slot);
    Step();
  }
  // Plays the run's slot to `money` and saves it.
  void SaveWithMoney(int32_t money) {
    StaticData::SetGold(money);
    ASSERT_TRUE(SaveDataContainer::Instance(world())->Save());
  }
  // The picker's card of `slot` as the dump shows it.
  json Card(int slot) { return Dump()["garages"]["cards"][slot - 1]; }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir()))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(SaveSlotsTest, SlotFilesSitBesideTheFirstOne) {
  EXPECT_EQ(SlotFileName(1), "Wrenchly.dat");
  EXPECT_EQ(SlotFileName(2), "Wrenchly-2.dat");
  EXPECT_EQ(SlotFileName(3), "Wrenchly-3.dat");
  EXPECT_EQ(SlotFileName(0), "Wrenchly.dat");
  EXPECT_EQ(SlotFileName(-7), "Wrenchly.dat");
  EXPECT_EQ(SlotFileName(99), "Wrenchly-3.dat");
  EXPECT_EQ(SaveDataContainer::SaveFilePath(), Slot(1));
}

// A player with one garage (or none) goes straight into it, as before there were slots.
TEST_F(SaveSlotsTest, OneGarageStartsWithoutThePicker) {
  EXPECT_EQ(Dump()["slot"], 1);
  EXPECT_FALSE(Dump()["garages"]["shown"].get<bool>());
  SaveWithMoney(2500);
  Restart();
  EXPECT_EQ(Dump()["slot"], 1);
  EXPECT_FALSE(Dump()["garages"]["shown"].get<bool>());
  EXPECT_EQ(StaticData::Gold(), 2500);
  EXPECT_FALSE(fs::exists(Slot(2)));
}

TEST_F(SaveSlotsTest, EachSlotIsItsOwnFileAndComesBackAfterARestart) {
  SaveWithMoney(1111);
  SaveWithMoney(1112);  // the first garage has a backup as well
  session().Quit();
  const std::vector<uint8_t> first = FileBytes(Slot(1)), firstBackup = FileBytes(Slot(1).string() + ".bak");

  StartGame(1, 2);
  Step();
  EXPECT_EQ(Dump()["slot"], 2);
  EXPECT_EQ(StaticData::Gold(), 10000) << "a slot never played is a new garage";
  SaveWithMoney(2222);
  SaveWithMoney(2223);
  session().Quit();
  EXPECT_EQ(FileBytes(Slot(1)), first) << "playing the second garage never touches the first's file";
  EXPECT_EQ(FileBytes(Slot(1).string() + ".bak"), firstBackup);
  EXPECT_EQ(MoneyIn(Slot(2)), 2223);
  EXPECT_TRUE(fs::exists(Slot(2).string() + ".bak"));

  // Two garages: the picker comes first, with nothing of a game behind it.
  Restart();
  EXPECT_EQ(Dump()["slot"], 0);
  EXPECT_TRUE(Dump()["garages"]["shown"].get<bool>());
  EXPECT_EQ(GameManager::Instance(world()), nullptr) << "no game runs behind the picker";
  EXPECT_EQ(Card(1)["Name"], "Garage 1");
  EXPECT_EQ(Card(1)["Money"], "1112");
  EXPECT_EQ(Card(2)["Money"], "2223");
  EXPECT_EQ(Card(2)["Places"], "2");
  EXPECT_EQ(Card(2)["LastPlayed"].get<std::string>().size(), std::string("2026-12-24 14:10").size());
  EXPECT_EQ(Card(3)["Status"], "New garage");
  EXPECT_FALSE(Card(3).contains("AfreshButton/Caption")) << "an empty slot has nothing to start afresh";
  Click("GaragePicker/Slot1/PlayButton");
  Step();
  EXPECT_EQ(Dump()["slot"], 1);
  EXPECT_EQ(StaticData::Gold(), 1112);
  EXPECT_FALSE(Dump()["garages"]["shown"].get<bool>());

  Restart(2);
  EXPECT_EQ(StaticData::Gold(), 2223);
  Restart(3);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_EQ(MoneyIn(Slot(1)), 1112);
  EXPECT_EQ(MoneyIn(Slot(2)), 2223);
}

// The main screen's Garages button leads to another garage; the one left is written first,
// even when its deferred save has not come yet.
TEST_F(SaveSlotsTest, TheGaragesButtonSwitchesGarageAndKeepsTheOneLeft) {
  SaveWithMoney(5000);
  StaticData::SetGold(5100);
  GameManager::Instance(world())->SetDataDirty();
  Click("MainScreen/GaragesButton");
  EXPECT_TRUE(Dump()["garages"]["shown"].get<bool>());
  EXPECT_EQ(world().time().timeScale, 0) << "the game waits while the player picks";
  EXPECT_EQ(Card(1)["InPlay"], "PLAYING NOW");
  EXPECT_EQ(Card(1)["PlayButton/Caption"], "Continue");
  EXPECT_EQ(Card(1)["Money"], "5100") << "the garage in play as it is, its pending change included";
  Click("GaragePicker/Slot1/PlayButton");
  EXPECT_FALSE(Dump()["garages"]["shown"].get<bool>()) << "the garage in play just closes the picker";
  EXPECT_EQ(world().time().timeScale, 1);

  Click("MainScreen/GaragesButton");
  Click("GaragePicker/Slot3/PlayButton");
  Step();
  EXPECT_EQ(Dump()["slot"], 3);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_EQ(MoneyIn(Slot(1)), 5100) << "the pending save of the garage left was written";
  StepSeconds(GameManager::kSaveDelaySeconds + 1);
  EXPECT_TRUE(fs::exists(Slot(3)));
  EXPECT_EQ(MoneyIn(Slot(1)), 5100);
}

// A garage whose changes cannot be written is not left: the player keeps them.
TEST_F(SaveSlotsTest, AGarageThatCannotBeSavedIsNotLeft) {
  SaveWithMoney(5000);
  StaticData::SetGold(5300);
  GameManager::Instance(world())->SetDataDirty();
  Click("MainScreen/GaragesButton");
  engine::FailNextAtomicWriteAfter(16);
  Click("GaragePicker/Slot2/PlayButton");
  Step();
  EXPECT_EQ(Dump()["slot"], 1);
  EXPECT_EQ(StaticData::Gold(), 5300);
  EXPECT_TRUE(log.Contains("The garage in play cannot be saved; it stays in play"));
  EXPECT_FALSE(fs::exists(Slot(2)));
  EXPECT_EQ(MoneyIn(Slot(1)), 5000) << "the last good save is whole";
}

TEST_F(SaveSlotsTest, ADamagedSlotIsSetAsideAloneAndItsCardSaysSo) {
  SaveWithMoney(1500);
  Restart(2);
  SaveWithMoney(2500);
  session().Quit();
  const std::vector<uint8_t> first = FileBytes(Slot(1));
  fs::remove(Slot(2).string() + ".bak");
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x42};
  {
    std::ofstream out(Slot(2), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
  }

  Restart();
  EXPECT_EQ(Card(1)["Money"], "1500");
  EXPECT_EQ(Card(2)["Status"], "This save is damaged and cannot be read");
  EXPECT_FALSE(Card(2).contains("Money"));
  EXPECT_EQ(Card(2)["AfreshButton/Caption"], "Start afresh");
  log.Clear();
  Click("GaragePicker/Slot2/PlayButton");
  Step();
  EXPECT_EQ(Dump()["slot"], 2);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_TRUE(log.Contains("Wrenchly-2.dat cannot be loaded"));
  const std::vector<std::string> aside = FilesStartingWith("Wrenchly-2.dat.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(FileBytes(dataDir() / aside[0]), damaged) << "the damaged file is kept as it was";
  EXPECT_EQ(FileBytes(Slot(1)), first) << "the other garage is untouched";
  EXPECT_TRUE(FilesStartingWith("Wrenchly.dat.unreadable-").empty());
}

// Starting a garage afresh asks first; confirmed, the garage is a new game at once and the
// one it held is its backup. The other garages stay as they were.
TEST_F(SaveSlotsTest, AGarageStartedAfreshKeepsItsOldSaveAsTheBackup) {
  SaveWithMoney(1700);
  Restart(2);
  SaveWithMoney(2700);
  session().Quit();
  const std::vector<uint8_t> first = FileBytes(Slot(1)), second = FileBytes(Slot(2));

  Restart();
  Click("GaragePicker/Slot2/AfreshButton");
  EXPECT_TRUE(Dump()["garages"]["confirm"].get<bool>());
  Click("StartAfreshPopup/NoButton");
  EXPECT_FALSE(Dump()["garages"]["confirm"].get<bool>());
  EXPECT_EQ(FileBytes(Slot(2)), second) << "kept when the player says no";

  Click("GaragePicker/Slot2/AfreshButton");
  Click("StartAfreshPopup/YesButton");
  Step(2);
  EXPECT_EQ(Dump()["slot"], 2);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_EQ(MoneyIn(Slot(2)), 10000) << "the new garage is written at once";
  EXPECT_EQ(FileBytes(Slot(2).string() + ".bak"), second);
  EXPECT_EQ(FileBytes(Slot(1)), first);

  // The garage in play started afresh (the settings' New game): the same, and its pending
  // change is not written over the backup.
  SaveWithMoney(2900);
  StaticData::SetGold(2950);
  GameManager::Instance(world())->SetDataDirty();
  GarageChoice::Of(world())->StartPlayedGarageAfresh();
  Step(2);
  EXPECT_EQ(Dump()["slot"], 2);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_EQ(MoneyIn(Slot(2)), 10000);
  EXPECT_EQ(MoneyIn(Slot(2).string() + ".bak"), 2900);
  EXPECT_EQ(FileBytes(Slot(1)), first);
}

}  // namespace
}  // namespace wrenchly::testing
