#pragma once
// The orders board's part of the scene, built from content/orders, and its state-dump section.
#include "engine/scene/world.h"

namespace wrenchly {

void BuildOrdersBoard(engine::World& world);

}  // namespace wrenchly
