#pragma once
// Steps through the real game that the orders, parking and screens tests share: the managers,
// accepting an order, and repairing the car in the workshop through its mount and unmount rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "core/static_data.h"
#include "core/wall_clock.h"
#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "save/save_data_container.h"
#include "screens/gui_manager.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly::testing {

struct Game {
  engine::World& world;
  OrdersManager& board() const { return *OrdersManager::Instance(world); }
  ParkingManager& parking() const { return *ParkingManager::Instance(world); }
  GuiManager& gui() const { return *GuiManager::Instance(world); }
  CarConstructorCore& workshop() const { return *GameManager::Instance(world)->ConstructorCore(); }
  SaveDataContainer& save() const { return *SaveDataContainer::Instance(world); }
  Order& order(OrderType difficulty) const {
    for (Order* o : board().Orders())
      if (o->OrderDifficulty() == difficulty) return *o;
    throw std::runtime_error("no order of that difficulty");
  }
  ParkingPlace& place(size_t i) const { return *parking().ParkingSlots().at(i); }
};

// Takes `part` off the car, first taking off every part mounted on it; the parts come off in
// the returned order.
inline void UnmountWithDependants(CarConstructorCore& core, CarPart& part, std::vector<CarPart*>& removed) {
  for (CarPart* p : core.Car->GetComponentsInChildren<CarPart>(false)) {
    if (p == &part || !p->gameObject().activeInHierarchy()) continue;
    for (const DependsOnPart& entry : p->DependsOnParts)
      if (CarConstructorCore::CheckDetailsType(entry, part)) {
        UnmountWithDependants(core, *p, removed);
        break;
      }
  }
  if (!part.gameObject().activeInHierarchy()) return;
  ASSERT_TRUE(core.CheckOnUnmount(&part, true, true)) << core.TextToShow;
  core.UnMountPart(&part, true, true);
  removed.push_back(&part);
}

// Replaces every broken part of the car in the workshop with a new one from the shop and puts
// back everything that had to come off on the way.
inline void RepairCarInWorkshop(CarConstructorCore& core) {
  ASSERT_TRUE(core.Car);
  std::vector<CarPart*> broken;
  for (CarPart* p : core.Car->GetComponentsInChildren<CarPart>(false))
    if (p->IsBroken()) broken.push_back(p);
  std::vector<CarPart*> removed;
  for (CarPart* p : broken) {
    UnmountWithDependants(core, *p, removed);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Back on in the reverse order; a broken part is swapped for a bought one.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    CarPart* part = *it;
    if (part->IsBroken()) {
      ASSERT_TRUE(core.BuyFittingPart(*part, 0)) << core.TextToShow;
      part = core.InactiveCarParts().back().Get();
    }
    ASSERT_TRUE(core.CheckOnMount(part, true)) << core.TextToShow;
    core.MountPart(part, true);
  }
}

// The wall clock, moved by hand.
struct HandClock {
  DateTime now = WallClock::SystemNow();
  HandClock() { WallClock::SetSource([this] { return now; }); }
  ~HandClock() { WallClock::SetSource(nullptr); }
  void Advance(double seconds) { now = now.AddSeconds(seconds); }
};

}  // namespace wrenchly::testing
