/*
 * Turns the command line into Options in one walk from left to right. The first mistake ends the
 * walk with a message in error, while the options read before it stay filled in. A repeated option
 * overwrites its earlier value. --help does not end the walk, so a mistake after it is still
 * reported, and main prints the error before it looks at help.
 */
#include "app/cli.h"

#include "app/text_parse.h"
#include "save/save_slots.h"


namespace wrenchly {
std::string Usage() {
  return "Usage: wrenchly [options]\n"
         "  --headless        run without a window (no rendering, no sound)\n"
         "  --frames N        step N frames, then quit\n"
         "  --frame-time S    fixed frame time in seconds for headless runs (default 1/60)\n"
         "  --seed N          seed the random generator (default: from the clock)\n"
         "  --data-dir DIR    keep the save file and preferences in DIR\n"
         "  --slot N          play garage N (1, 2 or 3) without the garage picker\n"
         "  --script FILE     run the commands in FILE; '-' reads them from standard input\n"
         "  --check-save FILE print what the save file FILE holds, or why the game would not load it\n"
         "  --help            print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--script --headless" names a script "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return r;
      // The comma stores the message first and then returns r.
      if (!ParseWhole(v, n) || n < 0) return r.error = "--frames needs a whole number of frames, got '" + v + "'", r;
      o.frames = n;
    } else if (a == "--frame-time") {
      float s = 0;
      if (!value(v)) return r;
      // 10 itself is accepted, 0 is not.
      if (!ParseFiniteFloat(v, s) || s <= 0 || s > 10) return r.error = "--frame-time needs seconds between 0 and 10, got '" + v + "'", r;
      o.frameTime = s;
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!value(v)) return r;
      // "--seed 0" is a given seed too: the session turns to the clock only when seed is unset.
      if (!ParseWhole(v, n)) return r.error = "--seed needs a whole number, got '" + v + "'", r;
      o.seed = n;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      // An empty folder name must not mean "the current folder" or "the usual one".
      if (v.empty()) return r.error = "--data-dir needs a folder, got an empty name", r;
      o.dataDir = v;
    } else if (a == "--slot") {
      long n = 0;
      if (!value(v)) return r;
      // Only a slot number reaches the file name, never the text given.
      if (!ParseWhole(v, n) || n < kFirstSlot || n > kSlotCount)
        return r.error = "--slot needs 1, 2 or 3, got '" + v + "'", r;
      // The range check above keeps n small, so the cast to int loses nothing.
      o.slot = static_cast<int>(n);
    } else if (a == "--script") {
      if (!value(v)) return r;
      o.script = v;
    } else if (a == "--check-save") {
      if (!value(v)) return r;
      o.checkSave = v;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace wrenchly
