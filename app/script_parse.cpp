/*
 * Turns script text into checked commands in two steps that keep no state between lines.
 * ReadScriptLine cuts one line of bounded length from the stream; ParseScriptLine drops the
 * comment, splits off the command word and converts the arguments. The result holds either a
 * command or an error, so the runner can use the numbers without checking them again.
 */
#include "app/script_parse.h"

#include <istream>
#include <sstream>
#include <vector>

#include "app/text_parse.h"

namespace wrenchly {
namespace {

using Kind = ScriptCommand::Kind;

std::string Trim(const std::string& s) {
  // "\r" is among the blanks, so a script with Windows line ends parses the same.
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Used for counting and converting arguments. Names and texts come from the unsplit rest instead,
// which keeps the spaces inside them.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "NAME WITH SPACES LAST" -> name and last word; false when there is only one word.
bool SplitLast(const std::string& rest, std::string& name, std::string& last) {
  // Expects trimmed text, so the last word is not empty: "Left Door 1.5" gives "Left Door" and
  // "1.5".
  size_t sp = rest.find_last_of(" \t");
  if (sp == std::string::npos) return false;
  name = Trim(rest.substr(0, sp));
  last = rest.substr(sp + 1);
  return !name.empty();
}

// The command stays None beside the error.
ParsedScriptLine Error(std::string why) { return {{}, std::move(why)}; }

ParsedScriptLine Command(Kind kind, std::string text = {}) {
  ParsedScriptLine parsed;
  parsed.command.kind = kind;
  parsed.command.text = std::move(text);
  return parsed;
}

// May leave a negative number in out when it fails; callers then drop the whole command.
bool Seconds(const std::string& word, float& out) { return ParseFiniteFloat(word, out) && out >= 0; }

}  // namespace

// Reads byte by byte because std::getline would store a line of any length before its size could
// be checked.
LineRead ReadScriptLine(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const std::istream::int_type c = in.get();
    if (c == std::istream::traits_type::eof()) {
      if (in.bad()) return LineRead::Failed;  // a read error is not the end of the script
      // A last line without a line end still counts as a line; the next call returns End.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // Checked after the line end and before storing: a line of exactly 65536 bytes passes, one
    // more byte is refused.
    if (line.size() == kMaxScriptLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

ParsedScriptLine ParseScriptLine(const std::string& rawLine) {
  std::string line = rawLine;
  // Cuts at the first '#' wherever it stands, so no name or text can contain one: "click A#2"
  // clicks "A".
  if (size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return {};
  size_t sp = line.find_first_of(" \t");
  // Without a blank sp is npos, and substr then takes the whole line as the command.
  std::string cmd = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? std::string() : Trim(line.substr(sp));
  auto words = Words(rest);

  if (cmd == "frames") {
    ParsedScriptLine p = Command(Kind::Frames);
    // The count is tested first, since words[0] does not exist on a bare "frames".
    if (words.size() != 1 || !ParseWhole(words[0], p.command.count) || p.command.count < 0)
      return Error("frames needs a number of frames");
    return p;
  }
  if (cmd == "wait" || cmd == "hold") {
    ParsedScriptLine p = Command(cmd == "wait" ? Kind::Wait : Kind::Hold);
    if (words.size() != 1 || !Seconds(words[0], p.command.numbers[0])) return Error(cmd + " needs a number of seconds");
    return p;
  }
  if (cmd == "click") return rest.empty() ? Error("click needs a target") : Command(Kind::Click, rest);
  if (cmd == "pointer") {
    ParsedScriptLine p = Command(Kind::Pointer);
    // Only finiteness is checked, so points outside the window pass.
    if (words.size() != 2 || !ParseFiniteFloat(words[0], p.command.numbers[0]) ||
        !ParseFiniteFloat(words[1], p.command.numbers[1]))
      return Error("pointer needs X and Y");
    return p;
  }
  if (cmd == "press" || cmd == "release") {
    if (!words.empty()) return Error(cmd + " takes no arguments");
    return Command(cmd == "press" ? Kind::Press : Kind::Release);
  }
  if (cmd == "touches") {
    ParsedScriptLine p = Command(Kind::Touches);
    if (words.size() != 4) return Error("touches needs X1 Y1 X2 Y2");
    for (size_t i = 0; i < 4; ++i)
      if (!ParseFiniteFloat(words[i], p.command.numbers[i])) return Error("touches needs X1 Y1 X2 Y2");
    return p;
  }
  if (cmd == "touch-part") return rest.empty() ? Error("touch-part needs a part name") : Command(Kind::TouchPart, rest);
  if (cmd == "hold-part") {
    ParsedScriptLine p = Command(Kind::HoldPart);
    std::string secs;
    if (!SplitLast(rest, p.command.text, secs) || !Seconds(secs, p.command.numbers[0]))
      return Error("hold-part needs NAME SECONDS");
    return p;
  }
  if (cmd == "key") {
    ParsedScriptLine p = Command(Kind::Key);
    std::string state;
    // The name may hold spaces, but the last word must be exactly "down" or "up".
    if (!SplitLast(rest, p.command.text, state) || (state != "down" && state != "up")) return Error("key needs NAME down|up");
    p.command.down = state == "down";
    return p;
  }
  if (cmd == "axis") {
    ParsedScriptLine p = Command(Kind::Axis);
    std::string value;
    if (!SplitLast(rest, p.command.text, value) || !ParseFiniteFloat(value, p.command.numbers[0]))
      return Error("axis needs NAME VALUE");
    return p;
  }
  if (cmd == "dump") return rest.empty() ? Error("dump needs a file (or - for standard output)") : Command(Kind::Dump, rest);
  if (cmd == "screenshot") return rest.empty() ? Error("screenshot needs a file") : Command(Kind::Screenshot, rest);
  if (cmd == "expect-log") return rest.empty() ? Error("expect-log needs a text") : Command(Kind::ExpectLog, rest);
  if (cmd == "quit") return words.empty() ? Command(Kind::Quit) : Error("quit takes no arguments");
  // A misspelt command is an error rather than skipped, so it stops the script.
  return Error("unknown command '" + cmd + "'");
}

}  // namespace wrenchly
