#pragma once
// The local wall clock, for what must go on while the game is closed (a dealer sale) and for the
// time stamps the save file keeps. Times are the platform's date-time form: 100-nanosecond ticks
// since 0001-01-01 in local time. Tests replace the source to move the clock.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/fields.h"

namespace wrenchly {

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  int64_t ticks = 0;  // 0: never set

  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
  }
  DateTime AddSeconds(double seconds) const {
    return {ticks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }
  // "2026-12-23 13:05:09", for log lines.
  std::string ToString() const;
  friend bool operator==(DateTime, DateTime) = default;
  void Fields(engine::FieldList& f) { f("ticks", ticks); }
};

class WallClock {
 public:
  WallClock() = delete;
  static DateTime Now();
  // Replaces the clock (a test's hand on it); an empty function puts the real clock back.
  static void SetSource(std::function<DateTime()> source);
  static DateTime SystemNow();
};

}  // namespace wrenchly
