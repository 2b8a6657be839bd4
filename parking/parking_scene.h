#pragma once
// The car park's part of the scene, built from content/parking, and its state-dump section.
#include "engine/scene/world.h"

namespace wrenchly {

void BuildParking(engine::World& world);

}  // namespace wrenchly
