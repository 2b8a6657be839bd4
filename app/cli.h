#pragma once
// The command line of the wrenchly executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wrenchly {

struct Options {
  bool headless = false;
  // Off: a new game keeps the tutorial's fixed course but shows none of its slides (the tests of
  // the other screens press what they test). Not a command-line option.
  bool tutorialSlides = true;
  std::optional<long> frames;
  float frameTime = 1.0f / 60.0f;
  std::optional<uint64_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> script;
  std::optional<int> slot;  // the garage to play (1 to 3), without the picker
  std::optional<std::string> checkSave;  // a save file to read and describe instead of playing
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace wrenchly
