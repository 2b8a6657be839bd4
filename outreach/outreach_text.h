#pragma once
// The outreach panels' texts in the player's language.
#include <string>

#include "engine/scene/world.h"

namespace wrenchly {

// The text of `key`; with `count` >= 0 its "{0}" is the count. A language file whose text is no
// usable format shows the count alone rather than failing.
std::string OutreachText(engine::World& world, const std::string& key, long count = -1);

}  // namespace wrenchly
