#pragma once
// Reading a JSON content file: a missing or damaged file is one clear error line and no value.
// A screen's content file is built into the panel the screen manager switches.
#include <optional>
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace wrenchly {

std::optional<engine::Json> LoadContentJson(const std::string& relativePath);

// Builds a screen's content under the panel the screen manager switches, so showing that panel
// shows the screen; without the panel the screen is built on its own.
void LoadScreenInto(engine::World& world, engine::SceneObject* panel, const char* file);

}  // namespace wrenchly
