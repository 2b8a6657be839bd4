// The settings and the pause as a player meets them: pressed through the input layer, kept in
// the preferences file, applied at the next start, and read back from a damaged file; the
// language switched on a shown screen; the pause holding every countdown and letting it go on
// where it stood; a new game from the settings keeping the old one aside.
#include <fstream>

#include "auctions/auction_manager.h"
#include "core/game_settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/application.h"
#include "engine/core/state_dump.h"
#include "localization/localization_service.h"
#include "outreach/hx_notifications.h"
#include "save/save_file.h"
#include "screens/menu_control.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

// Presses the buttons of the settings and pause screens, then checks the values in the running
// game, on the labels and in the files it writes. StartGame() begins the game again over the same
// data directory, so what a test reads afterwards has come through the preferences file. The
// fixture fixes the system language and records display changes, which keeps the results
// independent of the machine. Countdown tests compare snapshots taken around a pause, and the save
// tests read the file itself, not the live game.
class SettingsTest : public PlayerTest {
 protected:
  // Both hooks go in before the base set-up, because that already starts a game, and the start
  // picks a language and applies the display settings.
  void SetUp() override {
    LocalizationService::OverrideSystemLanguage("English");
    SettingsService::applyDisplay = [this](bool fullscreen, bool vsync) { display = {fullscreen, vsync}; };
    PlayerTest::SetUp();
  }
  // The base goes first, so the game is taken down while the hook is still in place. The hook
  // captures this fixture and is held by the service, so leaving it set would keep a pointer to a
  // destroyed test.
  void TearDown() override {
    PlayerTest::TearDown();
    SettingsService::applyDisplay = nullptr;
    LocalizationService::OverrideSystemLanguage("");
  }
  const GameSettings& Settings() { return SettingsService::Of(world())->Values(); }
  nlohmann::json Dump() { return engine::StateDump::Build(world()); }
  // The key is released with a frame of its own, so two calls in a row count as two presses.
  void PressEscape() { Script("key escape down\nframes 1\nkey escape up\nframes 1"); }
  // Replaces the whole file; the running game is not told, so the text matters from the next
  // StartGame() on.
  void WritePreferences(const std::string& text) {
    std::ofstream(dataDir() / "preferences.json") << text;
  }

 public:
  // Public, like Logged(), because the functions in the table of cases reach it through a
  // SettingsTest reference, from where protected members are closed to them.
  std::pair<bool, bool> display{false, false};  // what the window was last told: full screen, vsync
  bool Logged(std::string_view text) const { return log.Contains(text); }
};

// The test puts a click before the first button name, so a further button in presses has to bring
// its own line and click. The applied function runs after the restart and gets the new world.
struct SettingCase {
  const char* name;
  const char* presses;  // buttons of the settings screen
  std::function<void(SettingsTest&, engine::World&)> applied;
};

TEST_F(SettingsTest, EachSettingIsKeptAndAppliedAtTheNextStart) {
  // A press moves a volume by a tenth from full: two down give 0.8, and for the engine three down
  // and one up give 0.8 as well.
  const std::vector<SettingCase> cases = {
      {"master volume", "MasterDown\nclick MasterDown",
       [](SettingsTest&, engine::World& w) { EXPECT_FLOAT_EQ(engine::AudioMixer::Current(w)->masterVolume, 0.8f); }},
      {"effects volume", "EffectsDown",
       [](SettingsTest&, engine::World& w) { EXPECT_FLOAT_EQ(engine::AudioMixer::Current(w)->GroupVolume(""), 0.9f); }},
      {"engine volume", "EngineDown\nclick EngineDown\nclick EngineDown\nclick EngineUp",
       [](SettingsTest&, engine::World& w) {
         EXPECT_FLOAT_EQ(engine::AudioMixer::Current(w)->GroupVolume(SettingsService::kEngineSoundGroup), 0.8f);
       }},
      {"language", "RussianButton",
       [](SettingsTest&, engine::World& w) { EXPECT_EQ(LocalizationService::Instance(w).Localization(), "Russian"); }},
      {"full screen", "FullscreenButton", [](SettingsTest& t, engine::World&) { EXPECT_TRUE(t.display.first); }},
      {"vsync", "VsyncButton", [](SettingsTest& t, engine::World&) { EXPECT_FALSE(t.display.second); }},
      {"notifications", "NotificationsButton",
       [](SettingsTest& t, engine::World& w) {
         ASSERT_NE(Hx_Notifications::instance(w), nullptr);
         EXPECT_TRUE(Hx_Notifications::instance(w)->ScheduledNotifications().empty());
         EXPECT_TRUE(t.Logged("Notifications are off"));
       }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the choice of the case before would still be in the file, and the check for
    // defaults would fail.
    std::filesystem::remove(dataDir() / "preferences.json");
    StartGame();
    // A copy, since Settings() returns a reference into the running game, which the presses change
    // and the restart replaces.
    const GameSettings defaults = Settings();
    EXPECT_EQ(defaults, GameSettings{});
    display = {false, true};
    Script(std::string("click SettingsButton\nclick ") + c.presses + "\nclick SettingsScreen/CloseButton");
    const GameSettings chosen = Settings();
    // Guards the comparison after the restart: had the presses missed their buttons, defaults read
    // back as defaults would look like success.
    EXPECT_NE(chosen, defaults);
    // Set back to the default display, so that a changed value seen after the restart can only
    // come from the stored settings being applied.
    display = {false, true};
    StartGame();
    Step();  // the first frame starts the run
    EXPECT_EQ(Settings(), chosen) << "read back from the preferences";
    c.applied(*this, world());
    EXPECT_EQ(Dump()["settings"]["language"], chosen.language);
    EXPECT_EQ(Dump()["settings"]["fullscreen"], chosen.fullscreen);
    EXPECT_FLOAT_EQ(Dump()["settings"]["masterVolume"].get<float>(), chosen.masterVolume);
  }
}

TEST_F(SettingsTest, TheShownValuesFollowThePresses) {
  Script("click SettingsButton");
  EXPECT_EQ(Text("Screens/SettingsScreen/MasterValue"), "100%");
  Script("click MasterUp");
  EXPECT_EQ(Text("Screens/SettingsScreen/MasterValue"), "100%") << "never above full";
  // Ten presses take the volume from 100% to 0%; the two extra ones push against the lower end.
  for (int i = 0; i < 12; ++i) Script("click MasterDown");
  EXPECT_EQ(Text("Screens/SettingsScreen/MasterValue"), "0%") << "never below silence";
  EXPECT_EQ(Text("Screens/SettingsScreen/VsyncButton/Caption"), "On");
  Script("click VsyncButton");
  EXPECT_EQ(Text("Screens/SettingsScreen/VsyncButton/Caption"), "Off");
  EXPECT_FALSE(display.second) << "applied at once";
}

// One broken entry of the preferences file. An entry is an object whose key names the kind of
// value, as in {"float": 7}.
struct DamagedCase {
  const char* key;
  const char* stored;  // the entry as the file holds it
};

TEST_F(SettingsTest, ADamagedOrOutOfRangeValuePlaysAsItsDefaultWithALogLine) {
  // The rows break entries in three ways: a number out of range (7, -0.5, 5, -1), a value of the
  // wrong kind ("loud", 3, "yes") and a language the game does not have.
  const std::vector<DamagedCase> cases = {
      {"masterVolume", R"({"float": 7})"},      {"effectsVolume", R"({"string": "loud"})"},
      {"engineVolume", R"({"float": -0.5})"},   {"localization", R"({"string": "Klingon"})"},
      {"localization", R"({"int": 3})"},        {"fullscreen", R"({"int": 5})"},
      {"vsync", R"({"string": "yes"})"},        {"notifications", R"({"int": -1})"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    WritePreferences(std::string("{\"") + c.key + "\": " + c.stored + "}");
    // Cleared for every row, because localization appears twice and the second row would otherwise
    // pass on the warning of the first.
    log.Clear();
    StartGame();
    // Compares the whole set, so one bad entry may not disturb the settings missing from the file
    // either.
    EXPECT_EQ(Settings(), GameSettings{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("The setting \"") + c.key + "\""));
    EXPECT_EQ(LocalizationService::Instance(world()).Localization(), "English");
  }
  // Cut off in the middle of a number, so the file cannot be parsed at all. The warning is then
  // about the file and not about a single setting.
  WritePreferences("{\"masterVolume\": {\"float\": 0.");
  log.Clear();
  StartGame();
  EXPECT_EQ(Settings(), GameSettings{}) << "a file that is not JSON";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is damaged"));
}

TEST_F(SettingsTest, TheLanguageSwitchRelabelsTheShownScreenAtOnce) {
  Script("click SettingsButton\nclick RussianButton");
  EXPECT_EQ(Text("Screens/SettingsScreen/Title"), "Настройки");
  EXPECT_EQ(Text("Screens/SettingsScreen/VsyncButton/Caption"), "Вкл.");
  EXPECT_EQ(Text("Screens/MainScreen/OrdersButton/Caption"), "Заказы") << "the screen under the settings too";
  EXPECT_EQ(Text("Screens/SettingsScreen/RussianButton/Caption"), "Русский");
  // Switching back checks that labels already translated once can be translated again.
  Script("click EnglishButton");
  EXPECT_EQ(Text("Screens/SettingsScreen/Title"), "Settings");
  EXPECT_EQ(Text("Screens/MainScreen/OrdersButton/Caption"), "Orders");
}

// Every countdown there is: the board's orders, the car parked in work, the auctions.
struct Countdowns {
  // Orders first, then parking places, then auctions. An index means the same countdown in two
  // snapshots only while none of these lists changes in between.
  std::vector<float> progress;
  static Countdowns Of(Game game, engine::World& world) {
    Countdowns c;
    for (Order* o : game.board().Orders()) c.progress.push_back(o->TimeProgress());
    for (ParkingPlace* p : game.parking().ParkingSlots()) c.progress.push_back(p->TimeProgress());
    for (Auction* a : AuctionManager::Instance(world)->Auctions()) c.progress.push_back(a->TimeProgress());
    return c;
  }
};

TEST_F(SettingsTest, PauseHoldsEveryCountdownAndResumesWhereItStood) {
  StopTutorial();
  // Puts a car in work, so that a parking place has a running countdown to compare.
  ASSERT_NE(TakeOrder(), nullptr);
  Script("wait 1");
  // How far a second of play moves each countdown, before and after a pause.
  auto secondOfPlay = [&] {
    // Sixty frames make one second. The absolute difference is kept, so it does not matter whether
    // a counter runs up or down.
    const Countdowns from = Countdowns::Of(game(), world());
    Step(60);
    const Countdowns to = Countdowns::Of(game(), world());
    std::vector<float> moved;
    for (size_t i = 0; i < from.progress.size(); ++i) moved.push_back(std::fabs(to.progress[i] - from.progress[i]));
    return moved;
  };
  const std::vector<float> unpaused = secondOfPlay();
  const Countdowns before = Countdowns::Of(game(), world());
  PressEscape();
  EXPECT_TRUE(Shown("Screens/PausePanel"));
  EXPECT_EQ(Dump()["paused"], true);
  // Taken once the pause is on, which is why the snapshot after 600 more frames must match it
  // exactly.
  const Countdowns held = Countdowns::Of(game(), world());
  Step(600);
  EXPECT_EQ(Countdowns::Of(game(), world()).progress, held.progress) << "ten seconds of pause";
  PressEscape();
  EXPECT_FALSE(Shown("Screens/PausePanel"));
  EXPECT_EQ(Dump()["paused"], false);
  const std::vector<float> resumed = secondOfPlay();
  ASSERT_EQ(resumed.size(), unpaused.size());
  int counting = 0;
  for (size_t i = 0; i < unpaused.size(); ++i) {
    if (unpaused[i] == 0) continue;  // an order without a timer, a free place
    ++counting;
    // The counters keep floats of minutes of play: a frame's worth is as close as they tell.
    EXPECT_NEAR(resumed[i], unpaused[i], 2 * kFrameTime) << "countdown " << i;
  }
  // Countdowns that stand still are skipped above, so without this minimum the loop could pass
  // having compared nothing.
  EXPECT_GE(counting, 3) << "orders, the parked car and the auctions all count";
  ASSERT_EQ(before.progress.size(), held.progress.size());
  // Pressing Escape itself runs frames, so a little movement is allowed: a thirtieth of a second's
  // worth, which is two frames, plus 0.001 for rounding. A countdown that moves 1 in a second may
  // differ by about 0.034.
  for (size_t i = 0; i < before.progress.size(); ++i)
    EXPECT_LE(std::fabs(held.progress[i] - before.progress[i]), unpaused[i] / 30 + 1e-3f)
        << "countdown " << i << " stops within the frame Escape is pressed in";
}

TEST_F(SettingsTest, APauseOverAPopupLeavesTheGameStillUntilThePopupCloses) {
  engine::SceneObject* popup = world().Find("Screens/NoMoneyPopup", true);
  popup->SetActive(true);
  PressEscape();
  Script("click PausePanel/ResumeButton");
  // Popup and pause hold the clock independently, so resuming from one may not release the other.
  EXPECT_EQ(world().time().timeScale, 0.0f) << "the popup still holds the game";
  Script("click NoMoneyPopup/CloseButton");
  EXPECT_EQ(world().time().timeScale, 1.0f);
  // And the other way round: the settings over the pause.
  PressEscape();
  // Three Escapes play this half: the first opened the pause, the second takes away just the
  // settings, and the third closes the pause and lets time run.
  Script("click PausePanel/SettingsButton");
  PressEscape();
  EXPECT_FALSE(Shown("Screens/SettingsScreen")) << "Escape closes the uppermost";
  EXPECT_TRUE(Shown("Screens/PausePanel"));
  EXPECT_EQ(world().time().timeScale, 0.0f);
  PressEscape();
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(SettingsTest, LosingFocusPausesAndSaves) {
  StaticData::SetGold(4321);
  // Marks the changed gold as waiting to be saved; the single step after the loss of focus has to
  // bring both the pause and the write.
  GameManager::Instance(world())->SetDataDirty();
  engine::Application::Instance().SetFocused(false);
  Step();
  EXPECT_TRUE(Shown("Screens/PausePanel"));
  EXPECT_EQ(world().time().timeScale, 0.0f);
  DecodedSave saved = ReadSave(SaveDataContainer::SaveFilePath());
  ASSERT_TRUE(saved.data) << saved.reason;
  EXPECT_EQ(saved.data->gold, 4321);
  // Puts the shared application object back in focus, and checks at the same time that regaining
  // focus does not end the pause.
  engine::Application::Instance().SetFocused(true);
  Step();
  EXPECT_TRUE(Shown("Screens/PausePanel")) << "the player resumes, not the window";
}

TEST_F(SettingsTest, QuitFromThePauseTakesTheGamesQuitPath) {
  StaticData::SetGold(777);
  GameManager::Instance(world())->SetDataDirty();
  PressEscape();
  Script("click PausePanel/QuitButton");
  EXPECT_TRUE(session().QuitRequested());
  // The button is checked for raising the request; the quit itself is carried out here, and only
  // then is the file read.
  session().Quit();
  DecodedSave saved = ReadSave(SaveDataContainer::SaveFilePath());
  ASSERT_TRUE(saved.data) << saved.reason;
  EXPECT_EQ(saved.data->gold, 777) << "the pending save written on the way out";
}

TEST_F(SettingsTest, NewGameKeepsTheOldGameAsideAndStartsAfreshWithTheTutorialAsked) {
  game().save().SetWithoutTutor(true);
  StaticData::SetGold(1234);
  GameManager::Instance(world())->SetDataDirty();
  // The request is made before the new game and has to outlast both the cancelled attempt and the
  // change of game.
  Script("click SettingsButton\nclick SettingsScreen/RestartTutorialButton");
  EXPECT_TRUE(Shown("Screens/SettingsScreen/TutorialNote"));
  Script("click SettingsScreen/NewGameButton");
  ASSERT_TRUE(Shown("Screens/SettingsScreen/NewGameConfirmPanel"));
  Script("click NewGameConfirmPanel/CancelButton");
  EXPECT_EQ(StaticData::Gold(), 1234) << "cancel changes nothing";
  // The two frames give the new game time to replace the old one before its gold is read.
  Script("click SettingsScreen/NewGameButton\nclick NewGameConfirmPanel/ConfirmButton\nframes 2");
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_TRUE(TutorialProgress::Running(world())) << "the tutorial asked for in the settings";
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_FALSE(Shown("Screens/SettingsScreen"));
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    if (entry.path().filename().string().find(".before-new-game-") != std::string::npos) kept.push_back(entry.path());
  ASSERT_FALSE(kept.empty());
  bool oldGameKept = false;
  // More than one file may carry the marker in its name, and not each has to be a readable save,
  // so one that decodes with 1234 gold is enough.
  for (const auto& path : kept) {
    DecodedSave old = ReadSave(path);
    oldGameKept = oldGameKept || (old.data && old.data->gold == 1234);
  }
  EXPECT_TRUE(oldGameKept) << "the game before, whole, under its new name";
  // The request is good for one new game; if it were still there, a later start could take it up
  // again.
  EXPECT_FALSE(SettingsService::TakeTutorialRequest()) << "the new game took the request";
}

}  // namespace
}  // namespace wrenchly::testing
