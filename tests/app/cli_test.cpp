/*
 * Feeds literal argument lists to the command-line parser and reads the result it returns, without
 * starting the game. The first test checks the parsed values and the defaults, the second only the
 * error text.
 */
#include <gtest/gtest.h>

#include "app/cli.h"

namespace {

using wrenchly::ParseCommandLine;

TEST(CommandLine, GoodFlags) {
  auto r = ParseCommandLine({"--headless", "--frames", "600", "--frame-time", "0.05", "--seed", "1", "--data-dir", "d",
                             "--script", "-", "--check-save", "Wrenchly.dat", "--slot", "3"});
  // A parse error ends the test here, before the optionals below are dereferenced.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_FLOAT_EQ(r.options.frameTime, 0.05f);
  EXPECT_EQ(*r.options.seed, 1u);
  EXPECT_EQ(*r.options.dataDir, "d");
  // A lone dash is taken as the value of --script, not as another flag.
  EXPECT_EQ(*r.options.script, "-");
  EXPECT_EQ(*r.options.checkSave, "Wrenchly.dat");
  EXPECT_EQ(*r.options.slot, 3);
  EXPECT_FALSE(ParseCommandLine({}).options.slot);
  EXPECT_FLOAT_EQ(ParseCommandLine({}).options.frameTime, 1.0f / 60.0f);
}

TEST(CommandLine, BadFlagsAreRefusedWithAReason) {
  // 4294967298 is 2^32 + 2, so a parser that cut it to 32 bits would take it for slot 2; "2.0" and
  // " 2" would pass one that stops at the first odd character or skips blanks.
  struct Case {
    std::vector<std::string> args;
    // A piece the message must contain, not the whole of it.
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frame-time", "0"}, "--frame-time needs seconds"},
      {{"--frame-time", "nan"}, "--frame-time needs seconds"},
      {{"--seed", "x1"}, "--seed needs a whole number"},
      // Only the three slots: nothing else given there ever names a file.
      {{"--slot"}, "--slot needs a value"},
      {{"--slot", "0"}, "--slot needs 1, 2 or 3, got '0'"},
      {{"--slot", "4"}, "--slot needs 1, 2 or 3"},
      {{"--slot", "-1"}, "--slot needs 1, 2 or 3"},
      {{"--slot", "4294967298"}, "--slot needs 1, 2 or 3"},
      {{"--slot", "2.0"}, "--slot needs 1, 2 or 3"},
      {{"--slot", "../2"}, "--slot needs 1, 2 or 3"},
      {{"--slot", " 2"}, "--slot needs 1, 2 or 3"},
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

}  // namespace
