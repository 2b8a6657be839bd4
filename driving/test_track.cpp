#include "driving/test_track.h"

#include <algorithm>
#include <cmath>

#include "core/content_file.h"
#include "engine/render/camera.h"
#include "engine/scene/tree_loader.h"

namespace wrenchly {

float TestTrack::DistanceFromCentre(engine::Vector3 p) {
  const float centreZ = kStraightZ + kBendRadius;
  if (p.x >= kFarBendX || p.x <= kNearBendX) {
    const float cx = p.x >= kFarBendX ? kFarBendX : kNearBendX;
    float d = std::hypot(p.x - cx, p.z - centreZ);
    float bend = std::fabs(d - kBendRadius);
    // The start straight runs on past the near bend to the door.
    if (p.x <= kNearBendX && p.x >= kDoorX) bend = std::min(bend, std::fabs(p.z - kStraightZ));
    return bend;
  }
  return std::min(std::fabs(p.z - kStraightZ), std::fabs(p.z - (kStraightZ + 2 * kBendRadius)));
}

const char* TestTrack::Stretch(engine::Vector3 p) {
  if (p.x < kDoorX + 4 && std::fabs(p.z - kStraightZ) < kRoadHalfWidth) return "apron";
  if (!OnTrack(p)) return "grass";
  if (p.x > kNearBendX && p.x < kFarBendX) {
    if (std::fabs(p.z - kStraightZ) > kRoadHalfWidth + 0.3f) return "back straight";
    if (p.x >= kBumpsFrom && p.x <= kBumpsTo) return "bumps";
    if (p.x >= kBrakingFrom && p.x <= kBrakingTo) return "braking";
    return "straight";
  }
  if (p.x <= kNearBendX && std::fabs(p.z - kStraightZ) <= kRoadHalfWidth + 0.3f) return "straight";
  return "bend";
}

void TestTrack::OpenDoor(engine::World& world, bool open) {
  // Behind a closed door the track is put away: the lift's other views hide the room, and the
  // grass would show through where its walls were.
  if (engine::SceneObject* track = world.Find("TestTrack", true)) track->SetActive(open);
  if (engine::SceneObject* sun = world.Find("TestTrack/Sun", true)) sun->SetActive(open);
  engine::SceneObject* wall = world.Find("WorkshopRoom/Building/RightWall", true);
  engine::SceneObject* opened = world.Find("TestTrack/OpenDoorWall", true);
  // Without the room's wall there is no door to open: the track is reached all the same.
  if (wall && opened) {
    wall->SetActive(!open);
    opened->SetActive(open);
  }
  // Inside, the dark beyond the walls; outside, a sky.
  static engine::Color workshopBackground = engine::Color::FromHex("#1B1F24");
  if (engine::Camera* cam = engine::Camera::Main(world)) {
    if (open && !(cam->background == kSky)) workshopBackground = cam->background;
    cam->background = open ? kSky : workshopBackground;
  }
}

void TestTrack::Build(engine::World& world) {
  const char* file = "driving/test_track.json";
  auto description = LoadContentJson(file);
  if (!description) return;
  engine::SceneObject* root = engine::LoadTree(world, *description, nullptr, file).root;
  if (!root) return;
  if (engine::SceneObject* sun = world.Find("TestTrack/Sun", true)) sun->SetActive(false);
  root->SetActive(false);  // until the door opens for a drive
}

}  // namespace wrenchly
