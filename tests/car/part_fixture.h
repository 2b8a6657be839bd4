#pragma once
// A bare world with just what a part needs at creation: the game manager, the workshop
// controller and a cars container holding one car model ("Test", multiplier 1.5).
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/core_scene.h"
#include "engine/scene/tree_loader.h"
#include "tests/support/game_fixture.h"
#include "workshop/workshop_scene.h"

namespace wrenchly::testing {

class PartTest : public WorldTest {
 protected:
  PartTest() {
    RegisterCoreComponents();
    RegisterWorkshopComponents();
    engine::World::Construction c(world);
    engine::LoadTree(world, engine::Json::parse(R"({"name": "Workshop", "children": [
      {"name": "Core", "components": [{"type": "CarConstructorCore", "fields": {"CarsContainer": "Cars"}}]},
      {"name": "Cars", "children": [{"name": "TestCar", "components": [
        {"type": "ParametersKeeper", "fields": {"CarName": "Test", "_multiplier": 1.5}}]}]}]})"),
                     nullptr, "test");
    engine::LoadTree(world, engine::Json::parse(R"({"name": "GM", "components": [
      {"type": "GameManager", "fields": {"_carConstructorCore": "/Workshop/Core"}}]})"),
                     nullptr, "test");
  }

  // A part made at once, with its creation steps run; `setup` fills its settings first.
  template <class F>
  CarPart& MakePart(F&& setup, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o;
    CarPart* p;
    {
      engine::World::Construction c(world);
      o = &world.CreateObject("Part", parent);
      p = &o->AddComponent<CarPart>();
      p->EngineType = p->SuspensionType = p->BodyType = "Test";
      setup(*p);
    }
    return *p;
  }
};

}  // namespace wrenchly::testing
