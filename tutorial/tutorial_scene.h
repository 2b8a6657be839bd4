#pragma once
#include "engine/scene/world.h"

namespace wrenchly {

// The tutorial's canvas over the screens: its slides (content/tutorial/slides.json), the hint
// strip, the skip confirmation, and the help book with its "?" button's link.
void BuildTutorial(engine::World& world);

}  // namespace wrenchly
