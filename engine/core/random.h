#pragma once
// The one random generator of a run. Tests and bots seed it; the game seeds it from the clock.
// Our own distributions keep a seeded run identical across compilers and standard libraries.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t SeedValue() const { return seed_; }

  // Uniform integer in [minInclusive, maxExclusive); when max <= min the result is min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t Next();
  uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace engine
