#pragma once
// Reading a JSON content file: a missing or damaged file is one clear error line and no value.
#include <optional>
#include <string>

#include "engine/scene/fields.h"

namespace wrenchly {

std::optional<engine::Json> LoadContentJson(const std::string& relativePath);

}  // namespace wrenchly
