/*
 * Builds the car park's objects in the world and registers a "parking" section for the state dump.
 * BuildParking loads the object tree from its content file, or creates a bare manager when that
 * file gives nothing. The dump reads the manager's places at the time it is taken.
 */
#include "parking/parking_scene.h"

#include "car/parameters_keeper.h"
#include "core/content_file.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"
#include "parking/parking_manager.h"

namespace wrenchly {
namespace {

nlohmann::json DumpPlace(const ParkingPlace& place) {
  // Null for an empty place, which then appears with a null car.
  const ParametersKeeper* car = place.CarForOrder();
  return {{"bought", place.Bought()},
          {"price", place.PlacePrice()},
          {"car", car ? nlohmann::json(car->CarName) : nlohmann::json(nullptr)},
          {"status", engine::EnumToString(place.Status())},
          {"auction", place.IsAuctionOrder()},
          {"reward", place.Reward()},
          {"timeLeft", place.TimeProgress()},
          {"selling", place.IsSelling()},
          {"sellTimeLeft", place.ProgressSellTime()},
          {"finalSellPrice", place.FinalSellPrice()}};
}

// inWork is a zero-based index into places, so the third place gives 2; it stays null when no
// place matches. Without a manager the list is empty.
nlohmann::json DumpParking(engine::World& world) {
  nlohmann::json places = nlohmann::json::array();
  nlohmann::json inWork = nullptr;
  if (ParkingManager* manager = ParkingManager::Instance(world)) {
    std::vector<ParkingPlace*> slots = manager->ParkingSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
      places.push_back(DumpPlace(*slots[i]));
      if (manager->currentSlotInWork == slots[i]) inWork = i;
    }
  }
  return {{"places", places}, {"inWork", inWork}};
}

}  // namespace

void BuildParking(engine::World& world) {
  (void)engine::ComponentType::Of<ParkingManager>();
  (void)engine::ComponentType::Of<ParkingPlace>();
  if (auto description = LoadContentJson("parking/places.json"))
    engine::LoadTree(world, *description, nullptr, "parking/places.json");
  else
    world.CreateObject("Parking").AddComponent<ParkingManager>();
  engine::StateDump::Register("parking", DumpParking);
}

}  // namespace wrenchly
