#pragma once
// Parts taken off a car, as the save file sees them. The file records which places of a car are
// empty only for the kinds its car record has a set-up flag for (the engine's slots, every wheel
// place, the beam axle). A part of any other kind taken off a car (a body panel, a driveshaft, the
// clutch) would come back on the car at the next start and stay in the garage as well, so the
// save writes it back on its car instead: not among the stored parts, broken if it was, and
// without its placeholder. After a reload the car has the part again and the garage does not.
#include <vector>

#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;
class ParametersKeeper;

// Whether a reload can tell that a part of this kind is missing from its car.
bool SavedAsMissing(const CarPart& part);

// Whether `car` has a part of the kind (and corner) of `part` on it, by the part's own active flag.
bool HasShownPartLike(const engine::SceneObject& car, const CarPart& part);

// The loose parts and placeholders under `garage` that the save writes back on their car, for
// the cars among `savedCars` (a car the save does not write keeps nothing: its parts stay stored).
std::vector<const CarPart*> LoosePartsSavedOnTheirCars(const engine::SceneObject& garage,
                                                       const std::vector<const engine::SceneObject*>& savedCars);

// The parts the save counts as on `car`: its own shown parts, then the loose ones written back on it.
std::vector<const CarPart*> PartsSavedOnCar(const ParametersKeeper& car, const engine::SceneObject* garage);

}  // namespace wrenchly
