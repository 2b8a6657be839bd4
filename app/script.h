#pragma once
// Plain-text automation: one command a line, '#' starts a comment. Scripts drive the game the
// way a player does (pointer, touches, keys) and read its state back (dump, expect-log).
// Coordinates in scripts are window pixels from the top-left corner, as in a screenshot.
#include <cstddef>
#include <iosfwd>
#include <string>

#include "app/script_parse.h"
#include "app/session.h"

namespace wrenchly {

// Why the file at `path` cannot be a script, or empty when it can: only a regular file or a
// pipe (FIFO) is read, never a folder or a device.
std::string ScriptFileRefusal(const std::string& path);

struct ScriptResult {
  bool ok = true;
  bool quit = false;
  std::string error;  // what went wrong, without the line number
};

class ScriptRunner {
 public:
  ScriptRunner(Session& session, std::ostream& out) : session_(session), out_(out) {}

  ScriptResult RunLine(const std::string& line);
  // Runs every line as it arrives; returns the exit code (0, or 2 naming the failing line, or a
  // line longer than kMaxScriptLineBytes).
  int RunStream(std::istream& in, const std::string& sourceName, std::ostream& err);

 private:
  ScriptResult Click(const std::string& target);
  ScriptResult TouchPart(const std::string& name, float holdSeconds);
  ScriptResult Dump(const std::string& file);
  void WaitScaled(float seconds, ScriptResult& r);
  void MovePointer(float x, float y);

  Session& session_;
  std::ostream& out_;
};

}  // namespace wrenchly
