#pragma once
// Which loose parts fit where: the rules the storage list, the shop panel and the inventory's
// this-car filter share. A part's type string names the car model it is made for.
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"

namespace wrenchly {

// The part is made for `car` (its family's type string names the car model).
bool BelongsToCar(const CarPart& part, const ParametersKeeper* car);
// Stable sort, best condition first.
void SortByConditionDescending(std::vector<CarPart*>& parts);

}  // namespace wrenchly
