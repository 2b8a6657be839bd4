#pragma once
// Reading automation scripts: lines from a stream, no longer than a script line can be, and
// each line parsed into one command with its arguments checked. Pure (no game, no files), so
// the fuzzer runs exactly what the game runs.
#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace wrenchly {

// The longest script line; a longer one (a file without line ends, /dev/zero) is refused.
inline constexpr size_t kMaxScriptLineBytes = 64 * 1024;

enum class LineRead { Line, End, TooLong, Failed };
// The next line without its end, read no further than kMaxScriptLineBytes.
LineRead ReadScriptLine(std::istream& in, std::string& line);

struct ScriptCommand {
  enum class Kind {
    None,  // an empty line or a comment
    Frames, Wait, Click, Pointer, Press, Release, Hold, Touches, TouchPart, HoldPart, Key, Axis, Dump, Screenshot,
    ExpectLog, Quit
  };
  Kind kind = Kind::None;
  std::string text;                // target, part, key or axis name, file, log text
  std::array<float, 4> numbers{};  // seconds, coordinates, an axis value; finite, seconds >= 0
  long count = 0;                  // frames, >= 0
  bool down = false;               // key NAME down
};

struct ParsedScriptLine {
  ScriptCommand command;
  std::string error;  // empty when the line is a command (or nothing)
};

ParsedScriptLine ParseScriptLine(const std::string& line);

}  // namespace wrenchly
