// Language files, lookups by key, the remembered language and its fallbacks.
#include <fstream>

#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "localization/csv_reader.h"
#include "localization/localization_service.h"
#include "tests/support/game_fixture.h"

using namespace wrenchly;

namespace {

TEST(CSVReader, SplitsAtTheFirstCommaOrSpaceAndKeepsTheRest) {
  // Only the first separator splits, so later commas and spaces stay in the text. An empty part
  // before it is dropped: ",text" gives just "text".
  struct Case {
    const char* line;
    std::vector<std::string> parts;
  } cases[] = {
      {"Hello,Hi, there, friend", {"Hello", "Hi, there, friend"}},
      {"Title Big title", {"Title", "Big title"}},
      {",text", {"text"}},
      {"key", {"key"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.parts) << c.line;
  auto grid = CSVReader::SplitCsvGrid("Key,English\r\nQuote,Say \"\"hi\"\"\nA,1");
  // The grid is indexed by column, then row. Lines have at most two parts, which makes three
  // columns, and three lines make four rows.
  ASSERT_EQ(grid.size(), 3u);
  ASSERT_EQ(grid[0].size(), 4u);
  EXPECT_EQ(grid[1][1], "Say \"hi\"");
  EXPECT_EQ(grid[0][2], "A");
  // The spare column is filled with empty strings, so every index inside the grid can be read.
  EXPECT_EQ(grid[2][2], "");
}

// Gives each test its own content and data folders, with one English and one Russian file. A test
// sets the system language first and creates the service afterwards.
class Localization : public wrenchly::testing::WorldTest {
 protected:
  Localization() {
    std::filesystem::create_directories(content_.path() / "Localization");
    // The file holds the awkward cases on purpose: a header, a quoted text with spaces around it,
    // a repeated key and a key without text.
    Write("English", "Key,English\nHello,Hello\nQuoted,  'Welcome'  \nHello,Duplicate\nEmpty,\n");
    Write("Russian", "Key,Russian\nHello,Привет\n");
    savedContent_ = engine::Resources::ContentFolder();
    engine::Resources::SetContentFolder(content_.path());
    // The data folder is set before the preferences instance is reset, so that a language stored
    // by an earlier test does not carry over.
    engine::AppData::Set(data_.path());
    engine::Preferences::ResetInstance();
  }
  // This body runs before the temporary folders are destroyed, so the shared content folder is put
  // back while they still exist.
  ~Localization() override {
    engine::Resources::SetContentFolder(savedContent_);
    engine::Preferences::ResetInstance();
    LocalizationService::OverrideSystemLanguage("");
  }
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(content_.path() / "Localization" / (language + ".txt")) << text;
  }
  // Each call creates a new object with a new service, which is how a test imitates a new start of
  // the game.
  LocalizationService& Service() { return Make("Service").AddComponent<LocalizationService>(); }

  wrenchly::testing::TempFolder content_, data_;
  std::filesystem::path savedContent_;
};

TEST_F(Localization, LooksUpTextsOfTheSystemLanguage) {
  LocalizationService::OverrideSystemLanguage("Russian");
  auto& s = Service();
  EXPECT_EQ(s.Localization(), "Russian");
  EXPECT_EQ(s.GetTextByKey("Hello"), "Привет");
  // An unknown key is shown inside its marker, so it can be recognised on screen; an empty key has
  // a marker of its own.
  EXPECT_EQ(s.GetTextByKey("Nope"), "[ERROR KEY Nope]");
  EXPECT_EQ(s.GetTextByKey(""), "[EMPTY]");
}

TEST_F(Localization, EntriesAreTrimmedAndTheFirstOfADuplicateStays) {
  LocalizationService::OverrideSystemLanguage("English");
  auto& s = Service();
  EXPECT_EQ(s.GetTextByKey("Quoted"), "Welcome");
  EXPECT_EQ(s.GetTextByKey("Hello"), "Hello");
  EXPECT_EQ(s.GetTextByKey("Key"), "[ERROR KEY Key]") << "the header is not an entry";
  // A key without text is not stored, so it reads like an unknown one.
  EXPECT_EQ(s.GetTextByKey("Empty"), "[ERROR KEY Empty]");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key Hello already exist"));
}

TEST_F(Localization, AChosenLanguageIsRememberedAndAnnounced) {
  LocalizationService::OverrideSystemLanguage("English");
  auto& s = Service();
  int changes = 0;
  s.OnChangeLocalization.Add([&] { ++changes; });
  s.SetLocalizationName("Russian");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(engine::Preferences::Instance().GetString("localization"), "Russian");
  world.Destroy(s.gameObject());
  // The old service is gone only after this step. The system language is still English, so a
  // Russian text afterwards can only come from the stored choice.
  Step();
  EXPECT_EQ(Service().GetTextByKey("Hello"), "Привет") << "a new start takes the stored language";
}

TEST_F(Localization, ALanguageWithoutAFileFallsBackButStaysStored) {
  LocalizationService::OverrideSystemLanguage("German");
  auto& s = Service();
  EXPECT_EQ(s.Localization(), "English");
  EXPECT_EQ(s.GetTextByKey("Hello"), "Hello");
  // The fallback changes what is shown, not what is remembered.
  EXPECT_EQ(engine::Preferences::Instance().GetString("localization"), "German");
}

TEST_F(Localization, AChineseSystemWithoutAnyChineseFileEndsInEnglish) {
  // Falling back to Chinese again and again would never end; English is the last resort.
  LocalizationService::OverrideSystemLanguage("Chinese");
  auto& s = Service();
  EXPECT_EQ(s.Localization(), "English");
  EXPECT_EQ(s.GetTextByKey("Hello"), "Hello");
}

TEST_F(Localization, NoLanguageFileAtAllShowsKeysAndWarns) {
  std::filesystem::remove_all(content_.path() / "Localization");
  LocalizationService::OverrideSystemLanguage("Russian");
  auto& s = Service();
  // Without any file the service still answers, with the marker for each key.
  EXPECT_EQ(s.GetTextByKey("Hello"), "[ERROR KEY Hello]");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is missing"));
}

}  // namespace

#include "localization/ui_localization.h"

namespace {

TEST_F(Localization, LabelsFollowTheLanguageAndShowMissingKeysInRed) {
  LocalizationService::OverrideSystemLanguage("English");
  (void)Service();
  engine::SceneObject& label = Make("Title");
  auto& text = label.AddComponent<engine::Text>();
  auto& loc = label.AddComponent<UILocalization>();
  loc._key = "Hello";
  loc._upCase = true;
  // The key and the upper-case flag are set after AddComponent; this first frame brings them into
  // the text.
  Step();
  EXPECT_EQ(text.text, "HELLO");
  LocalizationService::Instance(world).SetLocalizationName("Russian");
  // The label changes inside SetLocalizationName, without a frame in between, and upper-casing
  // covers Cyrillic letters too.
  EXPECT_EQ(text.text, "ПРИВЕТ");
  loc.SetKey("Missing");
  EXPECT_EQ(text.text, "[ERROR KEY MISSING]") << "upper-cased like any text";
  loc._upCase = false;
  // `_upCase` is a plain field, so Localize is called to apply the new value.
  loc.Localize();
  EXPECT_EQ(text.text, "[ERROR KEY Missing]");
  EXPECT_EQ(text.color, engine::Color::Red());
  world.Destroy(label);
  Step();
  LocalizationService::Instance(world).SetLocalizationName("English");  // must not reach the destroyed label
  // The label's listener must go with the label, or the service would go on calling a destroyed
  // component.
  EXPECT_FALSE(LocalizationService::Instance(world).OnChangeLocalization.HasListeners());
}

}  // namespace
