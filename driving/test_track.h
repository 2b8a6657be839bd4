#pragma once
// The test track behind the workshop (content/driving/test_track.json): a loop out of the roller
// door with a straight, a strip of bumps, a braking zone and two bends. Its shape, for the
// drive's progress and for telling road from grass, matches the content's pieces.
#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace wrenchly {

struct TestTrack {
  static constexpr float kStraightZ = -1.5f;   // the start straight, heading +X
  static constexpr float kBendRadius = 25;     // both bends, round centres on z = kStraightZ + radius
  static constexpr float kNearBendX = 36, kFarBendX = 118;
  static constexpr float kRoadHalfWidth = 3.5f;
  static constexpr float kFinishX = 40;
  static constexpr float kBumpsFrom = 45, kBumpsTo = 54;
  static constexpr float kBrakingFrom = 70, kBrakingTo = 90;
  // The roller door, and where the car leaves the workshop's floor for the apron.
  static constexpr float kDoorX = 8.1f;

  // How far `p` lies from the track's centre line, on the ground.
  static float DistanceFromCentre(engine::Vector3 p);
  static bool OnTrack(engine::Vector3 p) { return DistanceFromCentre(p) <= kRoadHalfWidth + 0.3f; }
  // The named stretch at `p`: "straight", "bumps", "braking", "bend", "back straight", "apron"
  // or "grass".
  static const char* Stretch(engine::Vector3 p);

  // Loads the track into `world` (hidden lights stay off until a drive).
  static void Build(engine::World& world);
  // The roller door up (the track's sun and sky with it) for a drive, or down again.
  static void OpenDoor(engine::World& world, bool open);
  static constexpr engine::Color kSky{0.55f, 0.68f, 0.82f, 1};
};

}  // namespace wrenchly
