#pragma once
// The workshop's tips in the player's language. The workshop words its refusals and
// confirmations in English around a part's name ("Unmount Crankshaft first!"); the tip box
// shows them in the language files' wording, the part named in the same language.
#include <string>

#include "engine/scene/scene.h"

namespace wrenchly {

// The tip as the player reads it; the English text as it is when the language has no wording.
std::string TipInLanguage(engine::World& world, const std::string& tip);
// The number of letters (code points) of a UTF-8 text: what a tip's box width scales with.
size_t Letters(const std::string& utf8);

}  // namespace wrenchly
