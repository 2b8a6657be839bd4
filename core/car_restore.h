#pragma once
// Rebuilding a car copy from its saved record: parts the record says were missing are removed,
// parts the record lists as broken are broken again. Orders and parking places share it.
#include <vector>

#include "core/save_records.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class ParametersKeeper;

// `removePart(part, isSetup)` removes the part when `isSetup` is false (the owner's RemovePart).
// Returns the car's parts that the record lists as broken, in hierarchy order.
std::vector<engine::Ref<CarPart>> RestoreCarFromRecord(ParametersKeeper& car, const CarForOrderSaveData& record,
                                                       const nrbf::List<CartPartSaveData>& brokenParts);

// The first car model named `carName` under the cars container that is not a copy made by an
// order or a parking place; null when there is none.
ParametersKeeper* FindCarTemplate(const engine::SceneObject& carsContainer, const std::string& carName);

// Copies of car models are named so that they are never mistaken for models.
bool IsCarCopy(const engine::SceneObject& car);
// A copy of `model` beside it (same parent, position, rotation and scale), marked as a copy.
ParametersKeeper& CopyCarModel(const ParametersKeeper& model);

}  // namespace wrenchly
