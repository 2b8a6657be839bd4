#pragma once
// The whole game headless, with the workshop operations a player reaches by touch: select a
// car, take a part off, put a part on through its placeholder, buy a part.
#include <string>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "core/static_data.h"
#include "engine/core/state_dump.h"
#include "tests/support/game_fixture.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly::testing {

class WorkshopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step(2);
  }
  CarConstructorCore& core() { return *GameManager::Instance(world())->ConstructorCore(); }
  ParametersKeeper* Model(const std::string& carName) { return FindCarModel(*core().CarsContainer, carName); }
  void Select(const std::string& carName) {
    core().SelectCar(Model(carName));
    Step();
  }
  CarPart* OnCar(const std::string& name) {
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(true))
      if (p->gameObject().name() == name) return p;
    return nullptr;
  }
  CarPart* Loose(const std::string& name) {
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && p->gameObject().name() == name) return p;
    return nullptr;
  }
  // The player's unmount: the press check, then the hold.
  bool Unmount(const std::string& name) {
    CarPart* p = OnCar(name);
    if (!p || !core().CheckOnUnmount(p, true, false)) return false;
    core().UnMountPart(p, true, true);
    return true;
  }
  // The player's mount: press the placeholder, then pick `part` from the storage list.
  bool MountInto(CarPart* placeholder, CarPart* part) {
    if (!placeholder || !part || !core().CheckOnMount(placeholder, false)) return false;
    core().SetSelectedCarPart(placeholder);
    core().MountPart(part, true);
    return true;
  }
  bool Mount(const std::string& name) { return MountInto(Loose(name + "_FAKE"), Loose(name)); }
  int Plays(const std::string& sound) {
    return world().Find("Workshop/Sounds/" + sound, true)->GetComponent<engine::AudioSource>()->PlayCount();
  }
};

}  // namespace wrenchly::testing
