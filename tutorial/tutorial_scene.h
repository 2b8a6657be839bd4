#pragma once
#include "engine/scene/world.h"

namespace wrenchly {

// The tutorial's object; its slides come with the tutorial itself.
void BuildTutorial(engine::World& world);

}  // namespace wrenchly
