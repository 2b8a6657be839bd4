/*
 * Pins down how numbers and times become text. Each test walks a table of inputs and expected
 * results, and the first also demands an exception for malformed formats. The composite table
 * calls Format while it is being built, so an unexpected exception there ends the test before any
 * row is compared.
 */
#include <gtest/gtest.h>

#include "engine/core/text_format.h"

using namespace engine;

namespace {

TEST(TextFormat, CompositeFormats) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("{0:D2}:{1:D2}", 3, 7), "03:07"},
      {Format("{0:D2}h {1:D2}m {2:D2}s", 0, 2, 5), "00h 02m 05s"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D3}", -5), "-005"},
      {Format("SELL {0}", 1500), "SELL 1500"},
      {Format("{1}-{0}", "a", "b"), "b-a"},
      {Format("{{{0}}}", 1), "{1}"},
      {Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]"},
      {Format("{0}", 87.5f), "87.5"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:F1}", 2.25), "2.2"},
  };
  // Doubled braces stand for literal ones, so "{{{0}}}" gives "{1}". The exact tie 2.25 goes to
  // the even digit and prints as "2.2".
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_THROW(Format("{1}", 0), std::invalid_argument);
  EXPECT_THROW(Format("{0", 0), std::invalid_argument);
  EXPECT_THROW(Format("}", 0), std::invalid_argument);
}

TEST(TextFormat, FloatsInTheGeneralFormat) {
  // Seven significant digits are kept: 1234567 prints in full, while the eight-digit 12345678 is
  // rounded and takes an exponent. Negative zero loses its sign.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{87.5f, "87.5"}, {100.0f, "100"}, {0.1f, "0.1"}, {1.0f / 3, "0.3333333"}, {1234567.0f, "1234567"},
               {12345678.0f, "1.234568E+07"}, {0.000015f, "1.5E-05"}, {-2.5f, "-2.5"}, {0.0f, "0"}, {-0.0f, "0"},
               {472.0f * 0.5f, "236"}};
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(TextFormat, TimeSpansDropDaysAndFractions) {
  // 3661.9996 gives 1:01:02 but 59.4 stays at 59, so only a value a hair below the next second is
  // rounded up. 90061 is 86400 + 3661, one day and 1:01:01.
  struct Case {
    double seconds;
    int hours, minutes, secs;
  } cases[] = {{125, 0, 2, 5}, {86400, 0, 0, 0}, {3661.9996, 1, 1, 2}, {59.4, 0, 0, 59}, {90061, 1, 1, 1}};
  for (const auto& c : cases) {
    auto p = TimeSpanParts::FromSeconds(c.seconds);
    EXPECT_EQ(p.hours, c.hours) << c.seconds;
    EXPECT_EQ(p.minutes, c.minutes) << c.seconds;
    EXPECT_EQ(p.seconds, c.secs) << c.seconds;
  }
  EXPECT_EQ(TimeSpanParts::FromSeconds(90061).days, 1);
}

}  // namespace
