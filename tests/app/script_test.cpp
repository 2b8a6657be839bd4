// Automation scripts against the whole game, headless.
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script.h"
#include "engine/core/application.h"
#include "engine/core/state_dump.h"
#include "engine/input/screen_locator.h"
#include "tests/support/game_fixture.h"

namespace {

// Reports pointer presses as the game sees them through the input layer.
class PointerProbe : public engine::Component {
  WRENCHLY_COMPONENT(PointerProbe)
 public:
  // Either may stay empty. Update tests them first, since calling an empty std::function throws.
  std::function<void()> onDown, onUp;
  void Update() override {
    auto& in = world().input();
    if (in.GetMouseButtonDown(0) && onDown) onDown();
    if (in.GetMouseButtonUp(0) && onUp) onUp();
  }
};

class ScriptTest : public wrenchly::testing::GameTest {
 protected:
  struct Run {
    int code;
    std::string out, err;
  };
  // Runs the text as a script called s.txt, the name the error messages carry. Each call gets a
  // new runner but the same session, so the state one script leaves is there for the next.
  Run Exec(const std::string& script) {
    std::ostringstream out, err;
    std::istringstream in(script);
    wrenchly::ScriptRunner runner(session(), out);
    int code = runner.RunStream(in, "s.txt", err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(ScriptTest, FailuresStopWithExitCodeTwoAndNameTheLine) {
  // Comments and blank lines count as lines: in the first script "foo bar" is the fourth, so the
  // message must say s.txt:4.
  struct Case {
    std::string script;
    std::string message;
  } cases[] = {
      {"frames 2\n# comment\n\nfoo bar\nframes 1\n", "s.txt:4: unknown command 'foo'"},
      {"frames x\n", "s.txt:1: frames needs a number of frames"},
      {"wait -1\n", "s.txt:1: wait needs a number of seconds"},
      {"expect-log no line says this\n", "s.txt:1: expected a log line containing 'no line says this'"},
      {"click Nowhere/Button\n", "s.txt:1: click: no active object matches 'Nowhere/Button'"},
      {"key Space sideways\n", "s.txt:1: key needs NAME down|up"},
      {"touches 1 2 3\n", "s.txt:1: touches needs X1 Y1 X2 Y2"},
      {"quit now\n", "s.txt:1: quit takes no arguments"},
      {"dump\n", "s.txt:1: dump needs a file"},
  };
  for (const auto& c : cases) {
    Run r = Exec(c.script);
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ScriptTest, DumpWritesTheStateAsOneJsonLine) {
  // Adds a section of its own to the dump, to show that registered sections reach the script's
  // output under their name.
  engine::StateDump::Register("probe", [](engine::World&) { return nlohmann::json{{"answer", 42}}; });
  long start = world().time().frameCount;
  Run r = Exec("frames 30\ndump -\nquit\nframes 1000\n");
  // Removed before the first ASSERT, which would leave the test early and keep the section
  // registered for later tests.
  engine::StateDump::Unregister("probe");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["frame"].get<long>() - start, 30) << "quit ends the script";
  EXPECT_TRUE(j["scene"].is_array());
  for (const char* key : {"time", "unscaledTime", "frame", "timeScale"}) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["probe"]["answer"], 42);
}

// A plain TEST with its own session, because the frame time has to be in the options before the
// session is made.
TEST(FrameTime, ALongFixedFrameTimeIsNotCutDown) {
  // Declared before the session, so it is destroyed after it and the data folder outlasts its
  // user.
  wrenchly::testing::TempFolder dir;
  wrenchly::Options o;
  o.headless = true;
  o.seed = 1;
  o.frameTime = 1.0f;
  o.dataDir = dir.path().string();
  wrenchly::Session session(o);
  double before = session.world().time().time;
  session.StepFrame();
  // One step must advance the clock by the full second asked for; a cap on long frames would show
  // up here as a smaller difference.
  EXPECT_NEAR(session.world().time().time - before, 1.0, 1e-6);
  session.Quit();
  // The application instance is shared by the whole test program, so it is reset before another
  // test uses it.
  engine::Application::Instance().Reset();
}

TEST_F(ScriptTest, WaitCountsScaledTimeAndFailsAtOnceWhileAPopupPausesTheGame) {
  double before = world().time().time;
  Run r = Exec("wait 1.5\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_GE(world().time().time - before, 1.5 - 1e-6);

  engine::SceneObject* popup = world().Find("Screens/ExtendTimePopup", true);
  ASSERT_NE(popup, nullptr);
  popup->SetActive(true);
  ASSERT_EQ(world().time().timeScale, 0.0f) << "the popup pauses the game";
  const long frames = world().time().frameCount;
  r = Exec("frames 1\nwait 3600\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("s.txt:2: wait: the game is paused"), std::string::npos) << r.err;
  EXPECT_LE(world().time().frameCount - frames, 2) << "no frames stepped in vain";

  popup->SetActive(false);
  r = Exec("wait 0.5\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ScriptTest, ClickPressesThePointerOnTheOneMatchingWidget) {
  engine::World& w = world();
  engine::SceneObject& canvas = w.CreateObject("Canvas");
  engine::SceneObject& screen = w.CreateObject("MapScreen", &canvas);
  engine::SceneObject& button = w.CreateObject("BackButton", &screen);
  // A second BackButton under another screen makes the bare name ambiguous.
  w.CreateObject("BackButton", &w.CreateObject("OrdersScreen", &canvas));
  auto saved = engine::ScreenLocator::widgetCentre;
  // Puts every widget's centre at one fixed point, so the click does not depend on the layout. The
  // hook is shared, hence the copy put back at the end.
  engine::ScreenLocator::widgetCentre = [&](engine::SceneObject&) { return std::optional<engine::Vector2>({100, 200}); };

  // With two matches the command must press neither and list both full paths, so the script's
  // writer can pick a longer one.
  Run several = Exec("click BackButton\n");
  EXPECT_EQ(several.code, 2);
  EXPECT_NE(several.err.find("Canvas/MapScreen/BackButton, Canvas/OrdersScreen/BackButton"), std::string::npos)
      << several.err;

  bool down = false, up = false;
  // The probe reads the world's input, not hits on its button, so it shows only that a press and a
  // release were seen in Update; the position is checked separately.
  auto& probe = button.AddComponent<PointerProbe>();
  probe.onDown = [&] { down = true; };
  probe.onUp = [&] { up = true; };
  Run one = Exec("click MapScreen/BackButton\n");
  EXPECT_EQ(one.code, 0) << one.err;
  EXPECT_TRUE(down && up);
  EXPECT_EQ(w.input().MousePosition(), (engine::Vector2{100, 200}));
  engine::ScreenLocator::widgetCentre = saved;
}

TEST_F(ScriptTest, CoordinatesAreFromTheTopLeftAndTouchPartWaitsForTheCamera) {
  Run r = Exec("pointer 10 20\n");
  ASSERT_EQ(r.code, 0);
  // Scripts measure y from the top, the input layer from the bottom: on a screen 720 high, 20 from
  // the top is 700.
  EXPECT_EQ(world().input().MousePosition(), (engine::Vector2{10, 700}));
  world().CreateObject("Wheel");
  auto saved = engine::ScreenLocator::worldToScreen;
  // An empty hook stands for a scene without a main camera. The part exists, so the failure can
  // only be about the camera.
  engine::ScreenLocator::worldToScreen = nullptr;
  r = Exec("touch-part Wheel\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("needs the main camera"), std::string::npos) << r.err;
  engine::ScreenLocator::worldToScreen = saved;
}

}  // namespace
