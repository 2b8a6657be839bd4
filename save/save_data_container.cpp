// Writing the save file: the records are built from the live game, turned into bytes in memory and
// only then written, so a record that cannot be built leaves the file on disk as it was.
#include "save/save_data_container.h"

#include <algorithm>

#include "auctions/auction.h"
#include "auctions/auction_manager.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "core/scene_singleton.h"
#include "core/static_data.h"
#include "core/taken_off_parts.h"
#include "orders/order.h"
#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "save/save_file.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

SaveDataContainer* SaveDataContainer::Instance(const engine::World& world) {
  return SceneSingleton<SaveDataContainer>(world);
}

bool SaveDataContainer::Save() {
  engine::Log::Debug("SAVE");
  const engine::World& w = world();
  // BuildSaveData skips a missing manager and leaves its list empty. Without this check such a
  // save would replace the player's orders, places or auctions with nothing.
  if (!GameManager::Instance(w) || !OrdersManager::Instance(w) || !ParkingManager::Instance(w) ||
      !AuctionManager::Instance(w))
    return false;
  std::vector<uint8_t> bytes;
  try {
    bytes = EncodeSaveData(BuildSaveData());
  } catch (const std::exception& e) {
    engine::Log::Errorf("The game cannot be saved: {}; the save file stays as it was", e.what());
    return false;
  }
  std::string error;
  if (!SaveFileStore(SaveFilePath()).Write(bytes, &error)) {
    engine::Log::Errorf("The game cannot be saved: {}; the save file stays as it was", error);
    return false;
  }
  // Counted only once the file is written; every failure above returns first.
  ++_saveCount;
  return true;
}

// Takes a snapshot of the live game without changing it. Called directly, it leaves out whatever
// has no manager or workshop; Save is stricter and refuses.
SaveData SaveDataContainer::BuildSaveData() const {
  const engine::World& w = world();
  SaveData data;
  data.gold = StaticData::Gold();
  CarConstructorCore* core = GameManager::Workshop(w);
  if (core && core->GarageGO) {
    // The true includes inactive parts, so parts hidden in the garage are saved too.
    std::vector<CarPart*> stored = core->GarageGO->GetComponentsInChildren<CarPart>(true);
    // The cars that orders and parking places save in their own records. They are gathered first,
    // to find the loose parts that belong to them.
    std::vector<const engine::SceneObject*> savedCars;
    if (auto* board = OrdersManager::Instance(w))
      for (const Order* order : board->Orders())
        if (const ParametersKeeper* car = order->CarForOrder()) savedCars.push_back(&car->gameObject());
    if (auto* parking = ParkingManager::Instance(w))
      for (const ParkingPlace* place : parking->ParkingSlots())
        if (const ParametersKeeper* car = place->CarForOrder()) savedCars.push_back(&car->gameObject());
    const std::vector<const CarPart*> onCars = LoosePartsSavedOnTheirCars(*core->GarageGO, savedCars);
    // Parts saved with their cars are taken out of the stored list; otherwise one part would be
    // written twice and come back as two.
    std::erase_if(stored, [&](const CarPart* p) { return std::find(onCars.begin(), onCars.end(), p) != onCars.end(); });
    data.carPartsInGarage = SaveInventory(stored);
  }
  if (auto* board = OrdersManager::Instance(w)) data.orders = SaveOrders(board->Orders());
  if (auto* parking = ParkingManager::Instance(w)) data.parking = SaveParking(parking->ParkingSlots());
  if (auto* auctions = AuctionManager::Instance(w)) data.auctions = SaveAuctions(auctions->Auctions());
  return data;
}

// One record for each part, in the order given. Pointers are not checked, so the list must hold no
// null; the same goes for the three functions below.
nrbf::List<CartPartSaveData> SaveDataContainer::SaveInventory(const std::vector<CarPart*>& parts) {
  nrbf::List<CartPartSaveData> records;
  for (const CarPart* part : parts) records.push_back(CartPartSaveData(*part));
  return records;
}

// Each order builds its own record, as parking places do; parts and auctions are instead passed to
// their record's constructor.
nrbf::List<OrderSaveData> SaveDataContainer::SaveOrders(const std::vector<Order*>& orders) {
  nrbf::List<OrderSaveData> records;
  for (const Order* order : orders) records.push_back(order->ToSaveData());
  return records;
}

nrbf::List<ParkingSaveData> SaveDataContainer::SaveParking(const std::vector<ParkingPlace*>& places) {
  nrbf::List<ParkingSaveData> records;
  for (const ParkingPlace* place : places) records.push_back(place->ToSaveData());
  return records;
}

// An empty list of auctions gives an empty list of records, not a failure.
nrbf::List<SaveAuc> SaveDataContainer::SaveAuctions(const std::vector<Auction*>& auctions) {
  nrbf::List<SaveAuc> records;
  for (const Auction* auction : auctions) records.push_back(SaveAuc(*auction));
  return records;
}

}  // namespace wrenchly
