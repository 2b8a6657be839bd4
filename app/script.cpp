/*
 * Plays script commands against the session's game. RunStream reads a line, RunLine parses it and
 * picks the action, and input actions feed the world's input first and then step a frame, since
 * the game sees the input only when a frame runs. A failure travels back as a ScriptResult without
 * its place in the script; RunStream adds the source name and line number and ends the run with
 * code 2.
 */
#include "app/script.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/state_dump.h"
#include "engine/input/screen_locator.h"

namespace wrenchly {
namespace {

using engine::Vector2;

// The two flags are ok and quit: a failed command does not also ask to quit.
ScriptResult Fail(std::string why) { return {false, false, std::move(why)}; }

// Lists at most ten paths to keep the message short: twelve objects give ten paths and ", ...".
std::string Candidates(const std::vector<engine::SceneObject*>& objects) {
  std::string out;
  for (size_t i = 0; i < objects.size() && i < 10; ++i) out += (i ? ", " : "") + objects[i]->Path();
  if (objects.size() > 10) out += ", ...";
  return out;
}

}  // namespace

// Asks about the file without opening it, because opening a pipe could block until its writer
// comes. A link is judged by what it points to.
std::string ScriptFileRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a file";
  return "it is not a file";
}

void ScriptRunner::MovePointer(float x, float y) {
  auto& input = session_.world().input();
  // Scripts count y from the top, the input from the bottom: in a window 720 high, y 100 becomes
  // 620. The caller steps the frame.
  input.FeedPointerMove({x, static_cast<float>(input.ScreenHeight()) - y});
}

// Writes r only on failure, so the caller's result stays ok when the time has passed.
void ScriptRunner::WaitScaled(float seconds, ScriptResult& r) {
  engine::World& w = session_.world();
  // The tiny slack keeps rounding in the summed frame times from costing one more frame. A wait of
  // 0 steps no frame at all.
  double until = w.time().time + seconds - 1e-9;
  // A very slow game would take long to get there; give up after a long real time.
  double giveUp = w.time().unscaledTime + std::max(60.0f, seconds * 10);
  // A quit request ends the wait without a failure; RunStream then stops before the next line.
  while (w.time().time < until && !session_.QuitRequested()) {
    // A pausing popup (time scale 0) holds the game until someone closes it, which a waiting
    // script never does: say so at once rather than step frames to no end.
    if (w.time().timeScale == 0) {
      r = Fail("wait: the game is paused (time scale 0, a popup holds it), so game time does not pass");
      return;
    }
    // A wait of 2 gives up after 60 unscaled seconds, a wait of 30 after 300.
    if (w.time().unscaledTime > giveUp) {
      r = Fail("wait: scaled time does not pass (the time scale is " + std::to_string(w.time().timeScale) + ")");
      return;
    }
    // The frame may start another run, but that rebuilds the scene inside the same World, so w
    // stays valid.
    session_.StepFrame();
  }
}

ScriptResult ScriptRunner::Click(const std::string& target) {
  engine::World& w = session_.world();
  auto matches = w.FindAll(target, false);
  if (matches.empty()) {
    // Hidden objects are looked up only to explain the failure; they are never clicked.
    auto hidden = w.FindAll(target, true);
    return Fail("click: no active object matches '" + target + "'" +
                (hidden.empty() ? std::string() : " (hidden: " + Candidates(hidden) + ")"));
  }
  if (matches.size() > 1) return Fail("click: '" + target + "' matches several objects: " + Candidates(matches));
  std::optional<Vector2> centre;
  // Without the hook centre stays empty, which fails below like an object that is no widget.
  if (engine::ScreenLocator::widgetCentre) centre = engine::ScreenLocator::widgetCentre(*matches[0]);
  if (!centre) return Fail("click: '" + matches[0]->Path() + "' is not a widget on screen");
  auto& input = w.input();
  input.FeedPointerMove(*centre);
  // Press and release get a frame each, so the game sees both. The frame may destroy the clicked
  // object, so matches is not used after this.
  input.FeedPointerDown(0);
  session_.StepFrame();
  input.FeedPointerUp(0);
  session_.StepFrame();
  return {};
}

ScriptResult ScriptRunner::TouchPart(const std::string& name, float holdSeconds) {
  engine::World& w = session_.world();
  engine::SceneObject* part = w.Find(name, false);
  if (!part) return Fail("touch-part: no active object named '" + name + "'");
  if (!engine::ScreenLocator::worldToScreen)
    return Fail("touch-part needs the main camera and ray casts, which this build does not have yet");
  // objectScreenPoint looks for a point where the part is not covered by another; the fallback
  // only projects the part's position.
  auto point = engine::ScreenLocator::objectScreenPoint ? engine::ScreenLocator::objectScreenPoint(*part)
                                                        : engine::ScreenLocator::worldToScreen(part->transform().position());
  if (!point) return Fail("touch-part: the main camera does not see '" + part->Path() + "'");
  auto& input = w.input();
  input.FeedPointerMove(*point);
  input.FeedPointerDown(0);
  session_.StepFrame();
  ScriptResult r;
  if (holdSeconds > 0) WaitScaled(holdSeconds, r);
  // Releases even when the wait failed, so the pointer is not left down; r still carries the
  // failure.
  input.FeedPointerUp(0);
  session_.StepFrame();
  return r;
}

ScriptResult ScriptRunner::Dump(const std::string& file) {
  // The whole text is built before the file is opened, so an exception while building leaves an
  // existing file untouched.
  std::string text = engine::StateDump::Build(session_.world()).dump();
  if (file == "-") {
    out_ << text << "\n";
    return {};
  }
  std::ofstream f(file, std::ios::binary);
  if (!f) return Fail("dump: cannot write '" + file + "'");
  f << text << "\n";
  return f ? ScriptResult{} : Fail("dump: cannot write '" + file + "'");
}

ScriptResult ScriptRunner::RunLine(const std::string& line) {
  ParsedScriptLine parsed = ParseScriptLine(line);
  if (!parsed.error.empty()) return Fail(parsed.error);
  const ScriptCommand& c = parsed.command;
  auto& input = session_.world().input();
  ScriptResult r;
  switch (c.kind) {
    // An empty line or a comment steps no frame.
    case ScriptCommand::Kind::None: break;
    case ScriptCommand::Kind::Frames: session_.StepFrames(c.count); break;
    case ScriptCommand::Kind::Wait: WaitScaled(c.numbers[0], r); break;
    case ScriptCommand::Kind::Click: return Click(c.text);
    case ScriptCommand::Kind::Pointer:
      MovePointer(c.numbers[0], c.numbers[1]);
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Press:
      input.FeedPointerDown(0);
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Release:
      // Ends a press and a two-finger touch alike, both in the same frame.
      input.FeedPointerUp(0);
      input.FeedTouches({});
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Hold:
      input.FeedPointerDown(0);
      session_.StepFrame();
      WaitScaled(c.numbers[0], r);
      input.FeedPointerUp(0);
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Touches: {
      float h = static_cast<float>(input.ScreenHeight());
      input.FeedTouches({{0, {c.numbers[0], h - c.numbers[1]}}, {1, {c.numbers[2], h - c.numbers[3]}}});
      session_.StepFrame();
      break;
    }
    case ScriptCommand::Kind::TouchPart: return TouchPart(c.text, 0);
    case ScriptCommand::Kind::HoldPart: return TouchPart(c.text, c.numbers[0]);
    case ScriptCommand::Kind::Key:
      input.FeedKey(c.text, c.down);
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Axis:
      input.FeedAxis(c.text, c.numbers[0]);
      session_.StepFrame();
      break;
    case ScriptCommand::Kind::Dump: return Dump(c.text);
    // A run without a window only logs a warning here, so one script serves both kinds of run.
    case ScriptCommand::Kind::Screenshot: {
      std::string why;
      if (!engine::ScreenLocator::screenshot) {
        engine::Log::Warningf("screenshot {}: this run has no window to capture; nothing written", c.text);
      } else if (!engine::ScreenLocator::screenshot(c.text, why)) {
        return Fail("screenshot: " + why);
      }
      break;
    }
    case ScriptCommand::Kind::ExpectLog:
      // Searches what has been logged so far and steps no frame to wait for it.
      if (!engine::Log::HistoryContains(c.text)) return Fail("expected a log line containing '" + c.text + "'");
      break;
    case ScriptCommand::Kind::Quit: r.quit = true; break;
  }
  return r;
}

int ScriptRunner::RunStream(std::istream& in, const std::string& sourceName, std::ostream& err) {
  std::string line;
  int number = 0;
  // The quit request is checked before the read, so a game that is quitting does not block on a
  // pipe for another line.
  for (LineRead read; !session_.QuitRequested() && (read = ReadScriptLine(in, line)) != LineRead::End;) {
    // Empty lines and comments count too, so the number matches the one an editor shows.
    ++number;
    if (read != LineRead::Line) {
      err << sourceName << ":" << number << ": "
          << (read == LineRead::TooLong ? "the line is longer than " + std::to_string(kMaxScriptLineBytes / 1024) +
                                               " KiB, the longest a script line can be"
                                         : std::string("the script cannot be read any further"))
          << "\n";
      err.flush();
      return 2;
    }
    ScriptResult r;
    // Caught here so that the message can name the script line.
    try {
      r = RunLine(line);
    } catch (const std::exception& e) {
      r = Fail(std::string("failed: ") + e.what());
    }
    // Flushed after each command, so a program reading the output through a pipe gets a dump
    // before it sends its next line.
    out_.flush();
    if (!r.ok) {
      err << sourceName << ":" << number << ": " << r.error << "\n";
      err.flush();
      return 2;
    }
    if (r.quit) break;
  }
  return 0;
}

}  // namespace wrenchly
