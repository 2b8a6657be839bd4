#include "workshop/workshop_scene.h"

#include <algorithm>
#include <filesystem>

#include "car/car_model_builder.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/content_file.h"
#include "driving/driving_scene.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/tree_loader.h"
#include "workshop/car_constructor_core.h"
#include "workshop/workshop_dev_keys.h"
#include "workshop/orientation_badge.h"
#include "workshop/workshop_queue.h"
#include "workshop/test_drive.h"
#include "driving/test_track.h"

namespace wrenchly {

// The results of Of are thrown away; the calls are made for their effect. BuildWorkshopScene runs
// this before it loads a tree.
void RegisterWorkshopComponents() {
  (void)engine::ComponentType::Of<CarConstructorCore>();
  RegisterDrivingComponents();
  (void)engine::ComponentType::Of<WorkshopDeveloperKeys>();
  (void)engine::ComponentType::Of<WorkshopQueue>();
  (void)engine::ComponentType::Of<OrientationBadge>();
  (void)engine::ComponentType::Of<CarPart>();
  (void)engine::ComponentType::Of<ParametersKeeper>();
  (void)engine::ComponentType::Of<engine::MeshFilter>();
  (void)engine::ComponentType::Of<engine::MeshRenderer>();
  (void)engine::ComponentType::Of<engine::MeshCollider>();
  (void)engine::ComponentType::Of<engine::Rigidbody>();
  (void)engine::ComponentType::Of<engine::WheelCollider>();
  (void)engine::ComponentType::Of<engine::Camera>();
  (void)engine::ComponentType::Of<engine::AudioSource>();
}

void BuildWorkshopScene(engine::World& world) {
  RegisterWorkshopComponents();
  if (auto description = LoadContentJson("workshop/workshop.json"))
    engine::LoadTree(world, *description, nullptr, "workshop/workshop.json");
  TestTrack::Build(world);
  for (CarConstructorCore* core : world.FindAllOf<CarConstructorCore>(true))
  {
    // The test keeps a controller that already has the component from getting a second one; the
    // cameras below are handled the same way.
    if (!core->GetComponent<TestDrive>()) core->gameObject().AddComponent<TestDrive>();
  }
  for (CamControl* cam : world.FindAllOf<CamControl>(true))
    if (!cam->GetComponent<RaceCamera>()) cam->gameObject().AddComponent<RaceCamera>();
  RegisterDrivingDump();
}

std::vector<CarModelFile> ReadCarModelFiles() {
  std::vector<CarModelFile> out;
  std::filesystem::path folder = engine::Resources::ContentFolder() / "cars" / "models";
  // With an error code these filesystem calls report failure through it instead of throwing, so a
  // missing folder ends in the log line below and an empty list.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Log::Error("Content folder cars/models is missing: there are no car models");
    return out;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // A directory is iterated in no specified order. Sorting by path first gives a fixed order,
  // which the stable sort below keeps for models of equal tier and price.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string relative = "cars/models/" + file.filename().string();
    if (auto model = LoadContentJson(relative)) out.push_back({relative, std::move(*model)});
  }
  // Tier decides first and price second: tier 1 at 9000 comes before tier 2 at 4000. A missing
  // value counts as 0, and so does a model that is not a JSON object.
  std::stable_sort(out.begin(), out.end(), [](const CarModelFile& a, const CarModelFile& b) {
    auto key = [](const engine::Json& m) {
      return std::make_pair(m.is_object() ? m.value("tier", 0) : 0, m.is_object() ? m.value("basePrice", 0) : 0);
    };
    return key(a.model) < key(b.model);
  });
  return out;
}

void BuildCarModels(engine::World& world) {
  engine::SceneObject* cars = world.Find("Workshop/Cars", true);
  engine::SceneObject* shop = world.Find("Workshop/Shop", true);
  if (!cars || !shop) {
    engine::Log::Error("The workshop has no cars container or shop root: no car models are built");
    return;
  }
  auto assembly = LoadContentJson("cars/assembly.json");
  if (!assembly) return;
  std::vector<std::string> names;
  for (const CarModelFile& file : ReadCarModelFiles()) {
    try {
      CarModelTrees trees = BuildCarModelTrees(file.model, *assembly);
      if (std::find(names.begin(), names.end(), trees.carName) != names.end()) {
        engine::Log::Errorf("Content {}: a car model named \"{}\" exists already; this one is skipped", file.path,
                            trees.carName);
        continue;
      }
      names.push_back(trees.carName);
      if (engine::SceneObject* car = engine::LoadTree(world, trees.car, cars, file.path).root)
        trees.GiveLooks(*car, false);
      if (engine::SceneObject* templates = engine::LoadTree(world, trees.TakeShopTree(), shop, file.path + " (shop)").root)
        trees.GiveLooks(*templates, true);
    } catch (const std::exception& e) {
      engine::Log::Errorf("Content {}: the car model cannot be built: {}", file.path, e.what());
    }
  }
}

}  // namespace wrenchly
