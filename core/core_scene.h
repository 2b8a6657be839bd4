#pragma once
// The game core's part of the scene: the managers' object, and the money and mode sections of
// the state dump.
#include "engine/scene/world.h"

namespace wrenchly {

void RegisterCoreComponents();
void BuildCoreScene(engine::World& world);

}  // namespace wrenchly
