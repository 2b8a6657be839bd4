// The data folder, the preferences file and content files.
#include <fstream>

#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "tests/support/game_fixture.h"

using namespace engine;
using wrenchly::testing::TempFolder;

namespace {

TEST(Preferences, ValuesSurviveARestartAndDeleteAllEmptiesThem) {
  TempFolder dir;
  auto file = dir.path() / "preferences.json";
  {
    Preferences p(file);
    p.SetString("localization", "Russian");
    p.SetInt("count", 3);
    p.SetFloat("volume", 0.5f);
  }
  Preferences again(file);
  EXPECT_EQ(again.GetString("localization"), "Russian");
  EXPECT_EQ(again.GetInt("count"), 3);
  EXPECT_EQ(again.GetFloat("volume"), 0.5f);
  EXPECT_EQ(again.GetInt("localization", -1), -1) << "a value of another type reads as the fallback";
  again.DeleteAll();
  EXPECT_FALSE(Preferences(file).HasKey("localization"));
}

TEST(Preferences, ADamagedFileIsResetWithAWarning) {
  const char* damaged[] = {"{not json", "[1,2,3]", "", "\x01\x02\xff"};
  for (const char* text : damaged) {
    TempFolder dir;
    auto file = dir.path() / "preferences.json";
    std::ofstream(file) << text;
    LogCapture log;
    Preferences p(file);
    EXPECT_FALSE(p.HasKey("x"));
    if (std::string(text).size() > 0) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << text;
    }
    p.SetInt("x", 1);
    EXPECT_EQ(Preferences(file).GetInt("x"), 1);
  }
}

TEST(Preferences, ADamagedEntryIsDroppedAndTheRestKept) {
  TempFolder dir;
  auto file = dir.path() / "preferences.json";
  std::ofstream(file) << R"({"good": {"string": "English"}, "bad": {"int": "x"}})";
  LogCapture log;
  Preferences p(file);
  EXPECT_EQ(p.GetString("good"), "English");
  EXPECT_FALSE(p.HasKey("bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bad\""));
}

TEST(AppData, FollowsXdgDataHomeOrTheOverride) {
  TempFolder dir;
  std::string old = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(AppData::Resolve(std::nullopt), dir.path() / "wrenchly");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "wrenchly"));
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the convention says
  EXPECT_NE(AppData::Resolve(std::nullopt), std::filesystem::path("relative/path/wrenchly"));
  EXPECT_EQ(AppData::Resolve(dir.path() / "custom"), dir.path() / "custom");
  if (old.empty()) {
    unsetenv("XDG_DATA_HOME");
  } else {
    setenv("XDG_DATA_HOME", old.c_str(), 1);
  }
}

TEST(AppData, AtomicWriteReplacesTheFileWhole) {
  TempFolder dir;
  auto file = dir.path() / "Wrenchly.dat";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(*ReadWholeFile(file), "second");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Wrenchly.dat.tmp"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "no-such-folder" / "x", "y", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Resources, TextResourcesComeFromTheContentFolderOnly) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() / "Localization");
  std::ofstream(dir.path() / "Localization" / "English.txt") << "key=text";
  std::ofstream(dir.path() / "secret.txt") << "outside";
  auto saved = Resources::ContentFolder();
  Resources::SetContentFolder(dir.path() / "Localization" / "..");
  EXPECT_EQ(Resources::LoadText("Localization/English"), "key=text");
  EXPECT_FALSE(Resources::LoadText("Localization/Missing"));
  EXPECT_FALSE(Resources::LoadText("../secret"));
  EXPECT_FALSE(Resources::LoadText((dir.path() / "secret.txt").string()));
  Resources::SetContentFolder(saved);
}

}  // namespace
