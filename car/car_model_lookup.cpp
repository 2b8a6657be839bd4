// Car models by name. Every part asks for its car model as it wakes (tens of thousands of parts
// at start with many models), so the names are indexed once instead of walking every car's
// parts for each of them.
#include <string>
#include <unordered_map>

#include "car/parameters_keeper.h"

namespace wrenchly {
namespace {

struct CarModelIndex {
  engine::Ref<engine::SceneObject> container;
  std::unordered_map<std::string, engine::Ref<ParametersKeeper>> byName;

  void Rebuild(const engine::SceneObject& cars) {
    container = const_cast<engine::SceneObject*>(&cars);
    byName.clear();
    // The first record of a name wins, as a walk of the hierarchy would find it.
    for (ParametersKeeper* car : cars.GetComponentsInChildren<ParametersKeeper>(true)) byName.try_emplace(car->CarName, car);
  }

  // The indexed record, while it still exists, has that name and sits in the container.
  ParametersKeeper* Lookup(const engine::SceneObject& cars, const std::string& carName) const {
    auto it = byName.find(carName);
    ParametersKeeper* car = it == byName.end() ? nullptr : it->second.Get();
    if (!car || car->CarName != carName) return nullptr;
    for (const engine::Transform* t = &car->transform(); t; t = t->parent())
      if (&t->gameObject() == &cars) return car;
    return nullptr;
  }
};

}  // namespace

ParametersKeeper* FindCarModel(const engine::SceneObject& carsContainer, const std::string& carName) {
  static CarModelIndex index;
  if (index.container.Get() == &carsContainer)
    if (ParametersKeeper* car = index.Lookup(carsContainer, carName)) return car;
  // A model added, moved or renamed since, or a name that is not there: look again.
  index.Rebuild(carsContainer);
  return index.Lookup(carsContainer, carName);
}

}  // namespace wrenchly
