// libFuzzer target over automation scripts: any bytes are read as lines no longer than a script
// line can be, and every line parses to one command with sound arguments or to a reason.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/script_parse.h"

namespace {

// The trap makes the fuzzer keep the input as a crash. The line is cut to 200 bytes to keep the
// message short.
[[noreturn]] void Fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "script fuzz: %s: '%s'\n", what, line.substr(0, 200).c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The explicit size keeps zero bytes in the input; a plain C string would end at the first one.
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (wrenchly::LineRead read; (read = wrenchly::ReadScriptLine(in, line)) != wrenchly::LineRead::End;) {
    // The length is checked before the kind of read, so the limit also holds for a line that the
    // reader refuses.
    if (line.size() > wrenchly::kMaxScriptLineBytes) Fail("a line longer than the longest allowed", line);
    if (read != wrenchly::LineRead::Line) return 0;
    const wrenchly::ParsedScriptLine parsed = wrenchly::ParseScriptLine(line);
    const wrenchly::ScriptCommand& c = parsed.command;
    if (!parsed.error.empty()) {
      // A refusal must leave the kind at None, so that no caller can run a half-parsed command.
      if (c.kind != wrenchly::ScriptCommand::Kind::None) Fail("a refused line with a command", line);
      continue;
    }
    // Every number is checked, including those the command's kind does not use.
    for (float n : c.numbers)
      if (!std::isfinite(n)) Fail("a number that is not finite", line);
    if (c.count < 0) Fail("a negative number of frames", line);
    using Kind = wrenchly::ScriptCommand::Kind;
    // For these three kinds the first number is a duration in seconds; for others it may be
    // negative.
    if ((c.kind == Kind::Wait || c.kind == Kind::Hold || c.kind == Kind::HoldPart) && c.numbers[0] < 0)
      Fail("negative seconds", line);
    const bool needsText = c.kind == Kind::Click || c.kind == Kind::TouchPart || c.kind == Kind::HoldPart ||
                           c.kind == Kind::Key || c.kind == Kind::Axis || c.kind == Kind::Dump ||
                           c.kind == Kind::Screenshot || c.kind == Kind::ExpectLog;
    if (needsText && c.text.empty()) Fail("a command without the name it needs", line);
  }
  return 0;
}
