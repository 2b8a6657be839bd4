// The save file against a failing disk and against what may stand in its place: every step of a
// save failing in turn, pipes, devices, huge files and links where the file or its backup should
// be. The player's last good save is never lost and the game never hangs.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "save/save_codec.h"
#include "save/save_file.h"
#include "core/static_data.h"
#include "engine/platform/file_io.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();  // the start of the run: a new game
  }
  Game game() { return Game{world()}; }
  fs::path SaveFile() const { return dataDir() / "Wrenchly.dat"; }
  fs::path Backup() const { return dataDir() / "Wrenchly.dat.bak"; }
  // The money a file holds, or -1 when it does not load.
  static int GoldIn(const fs::path& file) {
    DecodedSave decoded = ReadSave(file);
    return decoded.data ? decoded.data->gold : -1;
  }
  void SaveWithGold(int gold) {
    StaticData::SetGold(gold);
    ASSERT_TRUE(game().save().Save());
  }
  void Restart(const std::function<void()>& whileClosed) {
    session().Quit();
    whileClosed();
    log.Clear();
    StartGame();
    Step();
  }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir()))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    return names;
  }
};

// Where a save fails, the file and its backup still hold whole saves: the last one and the one
// before while nothing was replaced, the last one twice once the backup was linked, and the new
// one over the last once the rename went through (the folder's sync failing).
TEST_F(SaveFileTest, EachStepOfASaveFailingLeavesLoadableFilesAndSaysTheSaveFailed) {
  struct Case {
    engine::WriteStep step;
    int fileGold, backupGold;
  } cases[] = {
      {engine::WriteStep::CreateTemporary, 2000, 1000}, {engine::WriteStep::Write, 2000, 1000},
      {engine::WriteStep::Flush, 2000, 1000},           {engine::WriteStep::LinkBackup, 2000, 1000},
      {engine::WriteStep::Rename, 2000, 2000},          {engine::WriteStep::SyncFolder, 3000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::WriteStepName(c.step)));
    for (const std::string& name : FilesStartingWith("Wrenchly.dat")) fs::remove(dataDir() / name);
    SaveWithGold(1000);
    SaveWithGold(2000);
    StaticData::SetGold(3000);
    log.Clear();
    engine::FailNextWriteStep(c.step);
    EXPECT_FALSE(game().save().Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The game cannot be saved"));
    EXPECT_EQ(GoldIn(SaveFile()), c.fileGold);
    EXPECT_EQ(GoldIn(Backup()), c.backupGold);
    EXPECT_TRUE(FilesStartingWith("Wrenchly.dat.tmp").empty() && FilesStartingWith("Wrenchly.dat.bak.tmp").empty())
        << "no temporary file is left behind";
    SaveWithGold(4000);
    EXPECT_EQ(GoldIn(SaveFile()), 4000) << "the next save goes through";
  }
}

// A file the game must not read as a save: set aside under a name that says so without being
// read (the thing a link points to left alone), and the run goes on from the backup. A backup
// that is such a thing, with no save file left, is set aside too and the game starts anew.
TEST_F(SaveFileTest, APipeADeviceOrAHugeFileInPlaceOfTheSaveIsSetAsideWithoutReadingIt) {
  SaveWithGold(5555);
  SaveWithGold(5555);  // the backup holds it too
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a pipe (FIFO), not a file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is a character device, not a file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
      {"a file of 65 MiB",
       [](const fs::path& p) {
         std::ofstream(p) << "x";
         fs::resize_file(p, size_t{65} << 20);
       },
       "more than the 64 MiB such a file can be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart([&] {
      for (const std::string& name : FilesStartingWith("Wrenchly.dat.unreadable-")) fs::remove_all(dataDir() / name);
      fs::remove(SaveFile());
      c.make(SaveFile());
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    EXPECT_EQ(FilesStartingWith("Wrenchly.dat.unreadable-").size(), 1u);
    EXPECT_EQ(StaticData::Gold(), 5555) << "the game goes on from the backup";
  }
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));

  Restart([&] {
    for (const std::string& name : FilesStartingWith("Wrenchly.dat")) fs::remove_all(dataDir() / name);
    ASSERT_EQ(::mkfifo(Backup().c_str(), 0600), 0);
  });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it is a pipe (FIFO), not a file"));
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_FALSE(fs::exists(Backup()));
}

// A player who keeps the save elsewhere and links it into the data folder keeps the link: the
// game saves into the linked file and loads from it.
TEST_F(SaveFileTest, ALinkedSaveFileIsWrittenThroughAndStaysALink) {
  const fs::path elsewhere = dataDir() / "synced" / "my-save.dat";
  fs::create_directories(elsewhere.parent_path());
  SaveWithGold(1111);
  fs::rename(SaveFile(), elsewhere);
  fs::create_symlink(elsewhere, SaveFile());
  SaveWithGold(2222);
  EXPECT_TRUE(fs::is_symlink(SaveFile()));
  EXPECT_EQ(GoldIn(elsewhere), 2222);
  EXPECT_EQ(GoldIn(Backup()), 1111);
  EXPECT_FALSE(fs::is_symlink(Backup())) << "the backup is the old file, not a second link to the new one";
  Restart([] {});
  EXPECT_EQ(StaticData::Gold(), 2222);
}

}  // namespace
}  // namespace wrenchly::testing
