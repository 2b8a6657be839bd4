/*
 * Reads the local time as 100-nanosecond ticks and prints such ticks as a date. Now asks the
 * replaceable source and falls back to the system clock, while ToString splits the ticks into days
 * and a time of day and has CivilFromDays name the date.
 */
#include "core/wall_clock.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace wrenchly {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;

std::function<DateTime()>& Source() {
  static std::function<DateTime()> source;
  return source;
}

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Years are counted from 1 March here, so a leap day falls at the end of its year. Day 0 gives
  // era 4, year 369 of it and day 306, hence 1 January 1970.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

DateTime WallClock::SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>>(now.time_since_epoch()).count();
  // The system clock counts in UTC; the zone's offset in seconds makes it local.
  return {kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond};
}

DateTime WallClock::Now() {
  auto& source = Source();
  return source ? source() : SystemNow();
}

void WallClock::SetSource(std::function<DateTime()> source) { Source() = std::move(source); }

std::string DateTime::ToString() const {
  int64_t days = (ticks - kUnixEpochTicks) / kTicksPerDay;
  int64_t rest = (ticks - kUnixEpochTicks) % kTicksPerDay;
  // Division rounds towards zero, so a time before 1970 leaves a negative rest: one second before
  // it becomes day -1 at 23:59:59.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  int64_t s = rest / kTicksPerSecond;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, s / 3600, s / 60 % 60, s % 60);
}

}  // namespace wrenchly
