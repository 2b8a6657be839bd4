#pragma once
// The advertisement and notification components: one object that lives for the whole run.
#include "engine/scene/world.h"

namespace wrenchly {

void BuildOutreach(engine::World& world);

}  // namespace wrenchly
