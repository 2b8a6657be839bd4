// The data folder, the preferences file, content files, and reading and writing them safely.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/app_data.h"
#include "engine/platform/file_io.h"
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
  // The first instance is gone by now, so these values can only come from the file.
  Preferences again(file);
  EXPECT_EQ(again.GetString("localization"), "Russian");
  EXPECT_EQ(again.GetInt("count"), 3);
  EXPECT_EQ(again.GetFloat("volume"), 0.5f);
  // "localization" was stored as a string; asking for an int neither converts it nor fails.
  EXPECT_EQ(again.GetInt("localization", -1), -1) << "a value of another type reads as the fallback";
  again.DeleteAll();
  // A fresh instance is opened while `again` still lives, which shows that DeleteAll reached the
  // file and not just the values in memory.
  EXPECT_FALSE(Preferences(file).HasKey("localization"));
}

TEST(Preferences, ADamagedFileIsResetWithAWarning) {
  // The samples are text that does not parse, valid JSON that is an array where named entries are
  // expected, an empty file, and bytes that are not text.
  const char* damaged[] = {"{not json", "[1,2,3]", "", "\x01\x02\xff"};
  for (const char* text : damaged) {
    TempFolder dir;
    auto file = dir.path() / "preferences.json";
    std::ofstream(file) << text;
    LogCapture log;
    Preferences p(file);
    EXPECT_FALSE(p.HasKey("x"));
    // For an empty file the test leaves open whether a warning is logged.
    if (std::string(text).size() > 0) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << text;
    }
    p.SetInt("x", 1);
    // `p` is still alive here, so SetInt must have written the file without waiting for the
    // destructor. It also shows that a reset file can be used again.
    EXPECT_EQ(Preferences(file).GetInt("x"), 1);
  }
}

TEST(Preferences, ADamagedEntryIsDroppedAndTheRestKept) {
  TempFolder dir;
  auto file = dir.path() / "preferences.json";
  // Each entry names its type beside its value. "bad" claims an int but holds a string, so only
  // that entry is lost.
  std::ofstream(file) << R"({"good": {"string": "English"}, "bad": {"int": "x"}})";
  LogCapture log;
  Preferences p(file);
  EXPECT_EQ(p.GetString("good"), "English");
  EXPECT_FALSE(p.HasKey("bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bad\""));
}

TEST(AppData, FollowsXdgDataHomeOrTheOverride) {
  TempFolder dir;
  // The environment belongs to the whole process, so the old value is kept for the end of the
  // test. An unset and an empty variable both end up unset.
  std::string old = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(AppData::Resolve(std::nullopt), dir.path() / "wrenchly");
  // Resolve also creates the folder; nothing in this test made it beforehand.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "wrenchly"));
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the convention says
  EXPECT_NE(AppData::Resolve(std::nullopt), std::filesystem::path("relative/path/wrenchly"));
  // An override is taken as it stands, without "wrenchly" appended.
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
  EXPECT_EQ(*ReadWholeFile(file, 100), "second");
  // After a successful write, no temporary file may stay beside the real one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Wrenchly.dat.tmp"));
  std::string error;
  // A missing parent folder is not created: the write returns false and gives the reason through
  // the last argument.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "no-such-folder" / "x", "y", &error));
  EXPECT_FALSE(error.empty());
}

TEST(AppData, AFolderThatCannotHoldTheFilesIsNamedWithItsReason) {
  TempFolder dir;
  std::ofstream(dir.path() / "file") << "x";
  // Unusable returns the reason as text, and an empty string means that the folder can be used.
  EXPECT_EQ(AppData::Unusable(""), "no folder was named");
  EXPECT_EQ(AppData::Unusable(dir.path() / "file"), "it is not a folder");
  // A regular file stands where the parent folder would have to be, so the creation itself fails.
  EXPECT_NE(AppData::Unusable(dir.path() / "file" / "below").find("cannot create it"), std::string::npos);
  // Both levels are missing, and the check creates them.
  EXPECT_EQ(AppData::Unusable(dir.path() / "new" / "folder"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "new" / "folder"));
}

// Whatever stands where a file is expected, a read returns at once: bytes, or the reason.
TEST(FileIo, OnlyARegularFileOfAtMostTheCapIsRead) {
  TempFolder dir;
  // Opening a FIFO for reading normally blocks until a writer appears, and this one has no writer;
  // a read without a check on the file type would hang the test.
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir.path() / "big";
  std::ofstream(big) << std::string(2048, 'x');
  // /dev/zero never reaches its end, so a reader that followed this link without looking at the
  // type could run until its cap.
  const auto toZero = dir.path() / "zero";
  std::filesystem::create_symlink("/dev/zero", toZero);
  const auto toBig = dir.path() / "link";
  std::filesystem::create_symlink("big", toBig);
  struct Case {
    std::filesystem::path path;
    const char* error;
  } cases[] = {
      {fifo, "it is a pipe (FIFO), not a file"},
      {dir.path(), "it is a folder, not a file"},
      {toZero, "it is a character device, not a file"},
      {big, "it is 2048 bytes, more than the 1 KiB such a file can be"},
      {dir.path() / "none", "cannot open it: No such file or directory"},
  };
  for (const Case& c : cases) {
    // The cap is 1024 bytes, so the 2048-byte file is refused outright and not cut short.
    FileRead read = ReadFileCapped(c.path, 1024);
    EXPECT_FALSE(read.bytes) << c.path;
    EXPECT_EQ(read.error, c.error);
    // Only the absent path sets `missing`, so a caller can tell a file that is not there from one
    // that cannot be read.
    EXPECT_EQ(read.missing, c.path.filename() == "none");
  }
  EXPECT_EQ(ReadWholeFile(toBig, 4096)->size(), 2048u) << "a link to a file reads the file";
}

// The file a link names is replaced, in its own folder; the link stays a link.
TEST(FileIo, AWriteGoesThroughALinkToItsTargetAndReplacesAStaleTemporaryFile) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() / "elsewhere");
  const auto target = dir.path() / "elsewhere" / "Wrenchly.dat";
  const auto link = dir.path() / "Wrenchly.dat";
  ASSERT_TRUE(WriteFileAtomically(target, "first"));
  // The link's text is relative, so it is resolved from the folder that holds the link and not
  // from the working directory.
  std::filesystem::create_symlink("elsewhere/Wrenchly.dat", link);
  // A killed save left its temporary file.
  std::ofstream(dir.path() / "elsewhere" / "Wrenchly.dat.tmp") << "half a sa";

  // The backup path lies in the link's folder, while the replaced file lies in "elsewhere".
  ASSERT_TRUE(WriteFileAtomically(link, "second", nullptr, {.backup = dir.path() / "Wrenchly.dat.bak"}));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(*ReadWholeFile(target, 100), "second");
  EXPECT_EQ(*ReadWholeFile(dir.path() / "Wrenchly.dat.bak", 100), "first") << "the backup is the target as it was";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere" / "Wrenchly.dat.tmp"));

  std::ofstream(dir.path() / "victim") << "untouched";
  // From "elsewhere", "../victim" leads to the file written just above. Opening the temporary name
  // through this link would overwrite that file.
  std::filesystem::create_symlink("../victim", dir.path() / "elsewhere" / "Wrenchly.dat.tmp");
  ASSERT_TRUE(WriteFileAtomically(link, "third"));
  EXPECT_EQ(*ReadWholeFile(dir.path() / "victim", 100), "untouched") << "a link in the temporary file's place is not followed";
  EXPECT_EQ(*ReadWholeFile(target, 100), "third");
}

TEST(Resources, TextResourcesComeFromTheContentFolderOnly) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() / "Localization");
  std::ofstream(dir.path() / "Localization" / "English.txt") << "key=text";
  std::ofstream(dir.path() / "secret.txt") << "outside";
  // The content folder is shared by the whole process; it is put back at the end so that later
  // tests find their own.
  auto saved = Resources::ContentFolder();
  // The root is deliberately spelled with "..", and names below it must still resolve.
  Resources::SetContentFolder(dir.path() / "Localization" / "..");
  // Names are given without the ending; ".txt" is added by the lookup.
  EXPECT_EQ(Resources::LoadText("Localization/English"), "key=text");
  EXPECT_FALSE(Resources::LoadText("Localization/Missing"));
  EXPECT_FALSE(Resources::LoadText("../secret"));
  EXPECT_FALSE(Resources::LoadText((dir.path() / "secret.txt").string()));
  Resources::SetContentFolder(saved);
}

}  // namespace
