/*
 * Matches a part to a car by the one type string its family uses, and orders parts by condition.
 */
#include "trade/part_fit.h"

#include <algorithm>

namespace wrenchly {

bool BelongsToCar(const CarPart& part, const ParametersKeeper* car) {
  if (!car) return false;
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: return part.BodyType == car->CarName;
    case CarPart::PartType::SuspensionPart: return part.SuspensionType == car->CarName;
    case CarPart::PartType::EnginePart: return part.EngineType == car->CarName;
  }
  // Reached only by a family value outside the three cases, which fits no car.
  return false;
}

void SortByConditionDescending(std::vector<CarPart*>& parts) {
  // Parts in equal condition keep their order: 80 (a), 95, 80 (b) becomes 95, 80 (a), 80 (b). The
  // pointers must not be null.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const CarPart* a, const CarPart* b) { return a->Condition() > b->Condition(); });
}

}  // namespace wrenchly
