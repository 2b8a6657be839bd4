#pragma once
// Turns a compact description of a car model (its name, class, size, style, drive and options,
// content/cars/models/*.json) and the shared assembly list (which parts a car has, what each
// needs mounted first; content/cars/assembly.json) into the content trees the scene loader
// builds: the car with all its groups, anchors and parts, and its shop templates.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace wrenchly {

struct CarModelTrees {
  engine::Json car;  // goes under the cars container
  std::string carName;
  // The shop's tree (under the shop root: one template per part), made of the car's parts: call
  // it once the car's tree is built, as it takes them out of `car`.
  engine::Json TakeShopTree();

  // Gives the parts below `root` (the car's built tree, then the shop's) their shapes and
  // materials; `last` hands them over for good, so call it for the car first.
  void GiveLooks(engine::SceneObject& root, bool last);

  engine::Json shop;  // the shop's anchors until then
  std::map<std::string, std::set<std::string>> shopParts;  // holder path -> the children it lends
  struct PartLookAt {
    std::string path;  // below the car's root, the same below the shop's
    std::vector<engine::MeshShape> shapes;
    std::vector<engine::Material> materials;
  };
  std::vector<PartLookAt> looks;
};

// Throws engine::FieldError with a readable reason when the description is unusable.
CarModelTrees BuildCarModelTrees(const engine::Json& model, const engine::Json& assembly);

}  // namespace wrenchly
