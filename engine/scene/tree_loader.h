#pragma once
// Builds scene objects from a content description (JSON):
//
//   { "name": "Car", "active": true, "layer": 10, "tag": "Untagged",
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "ParametersKeeper", "enabled": true, "fields": { "CarName": "Sedan" } } ],
//     "children": [ ... ] }
//
// Reference fields name their target by a path relative to the root of the description
// ("Body/HubDummy"; "." is the root itself), or by a scene-wide path starting with "/".
// Mistakes in content (unknown component type, unknown field, wrong value, missing target) are
// logged with the source and the object's path, and the rest is built anyway.
#include <string>

#include "engine/scene/world.h"

namespace engine {

struct TreeLoadResult {
  SceneObject* root = nullptr;
  int errors = 0;
};

TreeLoadResult LoadTree(World& world, const Json& description, SceneObject* parent, const std::string& source);

}  // namespace engine
