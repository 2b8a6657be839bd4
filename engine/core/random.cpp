#include "engine/core/random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

uint64_t Random::Next() { return engine_(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 steps: 0 and 2^24 both reachable, so both ends are included.
  uint64_t r = Next() % ((1u << 24) + 1);
  float t = static_cast<float>(r) / static_cast<float>(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
