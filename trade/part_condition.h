#pragma once
// A part's condition as the part cards write it: green for a sound part; red, with the card's
// "BROKEN" badge, for a broken one, so a broken part never passes for a good one.
#include "car/car_part.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

void ShowPartCondition(engine::Text* label, engine::SceneObject* brokenBadge, const CarPart& part);

}  // namespace wrenchly
