#pragma once
// A test driver: follows the test track's centre line at a wanted speed through the input
// layer's axes, as a player with a steady hand would.
#include <algorithm>
#include <cmath>
#include <vector>

#include "driving/test_track.h"
#include "engine/core/math.h"

namespace wrenchly::testing {

struct Autopilot {
  std::vector<engine::Vector3> line;  // the centre line, a point every metre or two

  Autopilot() {
    const float z0 = TestTrack::kStraightZ, r = TestTrack::kBendRadius, cz = z0 + r;
    for (float x = TestTrack::kDoorX + 4; x < TestTrack::kFarBendX; x += 2) line.push_back({x, 0, z0});
    for (int i = 0; i <= 40; ++i) {
      float a = -engine::Mathf::PI / 2 + engine::Mathf::PI * static_cast<float>(i) / 40;
      line.push_back({TestTrack::kFarBendX + r * std::cos(a), 0, cz + r * std::sin(a)});
    }
    for (float x = TestTrack::kFarBendX; x > TestTrack::kNearBendX; x -= 2) line.push_back({x, 0, z0 + 2 * r});
    for (int i = 0; i <= 40; ++i) {
      float a = engine::Mathf::PI / 2 + engine::Mathf::PI * static_cast<float>(i) / 40;
      line.push_back({TestTrack::kNearBendX + r * std::cos(a), 0, cz + r * std::sin(a)});
    }
    for (float x = TestTrack::kNearBendX; x < TestTrack::kFarBendX; x += 2) line.push_back({x, 0, z0});
  }

  // The steering (-1..1) toward the line a few metres ahead of the car, never looking back
  // past `progress` (the index reached so far).
  float Steer(engine::Vector3 at, engine::Vector3 forward, size_t& progress) const {
    size_t best = progress;
    float bestD = 1e9f;
    for (size_t i = progress; i < std::min(line.size(), progress + 12); ++i) {
      float d = (line[i] - at).SqrMagnitude();
      if (d < bestD) bestD = d, best = i;
    }
    progress = best;
    engine::Vector3 target = line[std::min(line.size() - 1, best + 4)];
    engine::Vector3 to = target - at;
    to.y = 0;
    forward.y = 0;
    float angle = std::atan2(engine::Vector3::Cross(forward.Normalized(), to.Normalized()).y,
                             engine::Vector3::Dot(forward.Normalized(), to.Normalized()));
    return std::clamp(angle * engine::Mathf::Rad2Deg / 20.0f, -1.0f, 1.0f);
  }
  static float Pedal(float speed, float wanted) { return std::clamp((wanted - speed) / 8.0f, -1.0f, 1.0f); }
};

}  // namespace wrenchly::testing
