#include "app/script.h"

#include "app/text_parse.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/state_dump.h"
#include "engine/input/screen_locator.h"

namespace wrenchly {
namespace {

using engine::Vector2;

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

ScriptResult Fail(std::string why) { return {false, false, std::move(why)}; }

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "NAME WITH SPACES LAST" -> name and last word; false when there is only one word.
bool SplitLast(const std::string& rest, std::string& name, std::string& last) {
  size_t sp = rest.find_last_of(" \t");
  if (sp == std::string::npos) return false;
  name = Trim(rest.substr(0, sp));
  last = rest.substr(sp + 1);
  return !name.empty();
}

std::string Candidates(const std::vector<engine::SceneObject*>& objects) {
  std::string out;
  for (size_t i = 0; i < objects.size() && i < 10; ++i) out += (i ? ", " : "") + objects[i]->Path();
  if (objects.size() > 10) out += ", ...";
  return out;
}

}  // namespace

void ScriptRunner::MovePointer(float x, float y) {
  auto& input = session_.world().input();
  input.FeedPointerMove({x, static_cast<float>(input.ScreenHeight()) - y});
}

void ScriptRunner::WaitScaled(float seconds, ScriptResult& r) {
  engine::World& w = session_.world();
  double until = w.time().time + seconds - 1e-9;
  // A paused game (time scale 0) would never get there; give up after a long real time.
  double giveUp = w.time().unscaledTime + std::max(60.0f, seconds * 10);
  while (w.time().time < until && !session_.QuitRequested()) {
    if (w.time().unscaledTime > giveUp) {
      r = Fail("wait: scaled time does not pass (the time scale is " + std::to_string(w.time().timeScale) + ")");
      return;
    }
    session_.StepFrame();
  }
}

ScriptResult ScriptRunner::Click(const std::string& target) {
  engine::World& w = session_.world();
  auto matches = w.FindAll(target, false);
  if (matches.empty()) {
    auto hidden = w.FindAll(target, true);
    return Fail("click: no active object matches '" + target + "'" +
                (hidden.empty() ? std::string() : " (hidden: " + Candidates(hidden) + ")"));
  }
  if (matches.size() > 1) return Fail("click: '" + target + "' matches several objects: " + Candidates(matches));
  std::optional<Vector2> centre;
  if (engine::ScreenLocator::widgetCentre) centre = engine::ScreenLocator::widgetCentre(*matches[0]);
  if (!centre) return Fail("click: '" + matches[0]->Path() + "' is not a widget on screen");
  auto& input = w.input();
  input.FeedPointerMove(*centre);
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
  auto point = engine::ScreenLocator::objectScreenPoint ? engine::ScreenLocator::objectScreenPoint(*part)
                                                        : engine::ScreenLocator::worldToScreen(part->transform().position());
  if (!point) return Fail("touch-part: the main camera does not see '" + part->Path() + "'");
  auto& input = w.input();
  input.FeedPointerMove(*point);
  input.FeedPointerDown(0);
  session_.StepFrame();
  ScriptResult r;
  if (holdSeconds > 0) WaitScaled(holdSeconds, r);
  input.FeedPointerUp(0);
  session_.StepFrame();
  return r;
}

ScriptResult ScriptRunner::Dump(const std::string& file) {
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

ScriptResult ScriptRunner::RunLine(const std::string& rawLine) {
  std::string line = rawLine;
  if (size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return {};
  size_t sp = line.find_first_of(" \t");
  std::string cmd = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? std::string() : Trim(line.substr(sp));
  auto words = Words(rest);
  engine::World& w = session_.world();
  auto& input = w.input();
  ScriptResult r;

  if (cmd == "frames") {
    long n = 0;
    if (words.size() != 1 || !ParseWhole(words[0], n) || n < 0) return Fail("frames needs a number of frames");
    session_.StepFrames(n);
  } else if (cmd == "wait") {
    float s = 0;
    if (words.size() != 1 || !ParseFiniteFloat(words[0], s) || s < 0) return Fail("wait needs a number of seconds");
    WaitScaled(s, r);
  } else if (cmd == "click") {
    if (rest.empty()) return Fail("click needs a target");
    return Click(rest);
  } else if (cmd == "pointer") {
    float x = 0, y = 0;
    if (words.size() != 2 || !ParseFiniteFloat(words[0], x) || !ParseFiniteFloat(words[1], y)) return Fail("pointer needs X and Y");
    MovePointer(x, y);
    session_.StepFrame();
  } else if (cmd == "press" || cmd == "release") {
    if (!words.empty()) return Fail(cmd + " takes no arguments");
    if (cmd == "press") {
      input.FeedPointerDown(0);
    } else {
      input.FeedPointerUp(0);
      input.FeedTouches({});
    }
    session_.StepFrame();
  } else if (cmd == "hold") {
    float s = 0;
    if (words.size() != 1 || !ParseFiniteFloat(words[0], s) || s < 0) return Fail("hold needs a number of seconds");
    input.FeedPointerDown(0);
    session_.StepFrame();
    WaitScaled(s, r);
    input.FeedPointerUp(0);
    session_.StepFrame();
  } else if (cmd == "touches") {
    float v[4];
    if (words.size() != 4) return Fail("touches needs X1 Y1 X2 Y2");
    for (int i = 0; i < 4; ++i)
      if (!ParseFiniteFloat(words[static_cast<size_t>(i)], v[i])) return Fail("touches needs X1 Y1 X2 Y2");
    float h = static_cast<float>(input.ScreenHeight());
    input.FeedTouches({{0, {v[0], h - v[1]}}, {1, {v[2], h - v[3]}}});
    session_.StepFrame();
  } else if (cmd == "touch-part") {
    if (rest.empty()) return Fail("touch-part needs a part name");
    return TouchPart(rest, 0);
  } else if (cmd == "hold-part") {
    std::string name, secs;
    float s = 0;
    if (!SplitLast(rest, name, secs) || !ParseFiniteFloat(secs, s) || s < 0) return Fail("hold-part needs NAME SECONDS");
    return TouchPart(name, s);
  } else if (cmd == "key") {
    std::string name, state;
    if (!SplitLast(rest, name, state) || (state != "down" && state != "up")) return Fail("key needs NAME down|up");
    input.FeedKey(name, state == "down");
    session_.StepFrame();
  } else if (cmd == "axis") {
    std::string name, value;
    float v = 0;
    if (!SplitLast(rest, name, value) || !ParseFiniteFloat(value, v)) return Fail("axis needs NAME VALUE");
    input.FeedAxis(name, v);
    session_.StepFrame();
  } else if (cmd == "dump") {
    if (rest.empty()) return Fail("dump needs a file (or - for standard output)");
    return Dump(rest);
  } else if (cmd == "screenshot") {
    if (rest.empty()) return Fail("screenshot needs a file");
    std::string why;
    if (!engine::ScreenLocator::screenshot) {
      engine::Log::Warningf("screenshot {}: this run has no window to capture; nothing written", rest);
    } else if (!engine::ScreenLocator::screenshot(rest, why)) {
      return Fail("screenshot: " + why);
    }
  } else if (cmd == "expect-log") {
    if (rest.empty()) return Fail("expect-log needs a text");
    if (!engine::Log::HistoryContains(rest)) return Fail("expected a log line containing '" + rest + "'");
  } else if (cmd == "quit") {
    if (!words.empty()) return Fail("quit takes no arguments");
    r.quit = true;
  } else {
    return Fail("unknown command '" + cmd + "'");
  }
  return r;
}

int ScriptRunner::RunStream(std::istream& in, const std::string& sourceName, std::ostream& err) {
  std::string line;
  int number = 0;
  while (!session_.QuitRequested() && std::getline(in, line)) {
    ++number;
    ScriptResult r;
    try {
      r = RunLine(line);
    } catch (const std::exception& e) {
      r = Fail(std::string("failed: ") + e.what());
    }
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
