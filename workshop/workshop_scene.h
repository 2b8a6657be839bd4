#pragma once
// The workshop's part of the scene: the lift camera with the workshop controller, the roots
// (cars, shop, garage), the preview turntable, the sounds, and every car model with its shop
// templates, built from content/workshop and content/cars.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace wrenchly {

void RegisterWorkshopComponents();
// The roots and sounds; call before the core's managers, which refer to them.
void BuildWorkshopScene(engine::World& world);
// Every car model and its shop templates; call after the managers exist.
void BuildCarModels(engine::World& world);
void RegisterWorkshopDump();
// The state dump's "driving" section (the test drive).
void RegisterDrivingDump();

struct CarModelFile {
  std::string path;  // in the content folder, "cars/models/<name>.json"
  engine::Json model;
};
// Every car model file of the content, cheapest class first, so the cars container reads like a
// price list.
std::vector<CarModelFile> ReadCarModelFiles();

}  // namespace wrenchly
