#pragma once
// The player's money and the auctions' price ceiling: values shared by the whole run.
#include <cstdint>

namespace wrenchly {

class StaticData {
 public:
  StaticData() = delete;
  static int32_t Gold() { return _gold; }
  // Money never goes below zero: a negative result is stored as 0.
  static void SetGold(int32_t value);
  static int32_t Smax() { return _Smax; }
  static void SetSmax(int32_t value) { _Smax = value; }

 private:
  static inline int32_t _gold = 0;
  static inline int32_t _Smax = 0;
};

}  // namespace wrenchly
