// Reading the save file back at the start of a run. The file is decoded and checked against the
// scene as a whole before anything is restored; a file that fails is moved aside (never
// overwritten) and the run goes on from the backup, or as a new game.
#include <algorithm>

#include "auctions/auction_manager.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "core/static_data.h"
#include "core/taken_off_parts.h"
#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "save/save_data_container.h"
#include "save/save_file.h"
#include "save/save_summary.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

engine::Vector3 ToVector(const SerializableVector3& v) { return {v.x, v.y, v.z}; }
engine::Quaternion ToQuaternion(const SerializableQuaternion& q) { return {q.x, q.y, q.z, q.w}; }

// One file's attempt: its restorable content, or why not (and which name it is set aside under).
struct Attempt {
  // Filled only when the file both decodes and passes the scene check; otherwise it stays empty
  // and `reason` tells what stopped it.
  std::optional<SaveData> data;
  std::string reason;
  // A file that fails to decode keeps this default; only a failed scene check changes it.
  SetAsideReason aside = SetAsideReason::Unreadable;
};

// Picks the model field that belongs to the part's family. The engine case leaves the switch for
// the shared return, so a value outside the cases also gets EngineType. The result refers into
// `part` and must not outlive it.
const std::string& ModelOf(const CarPart& part) {
  switch (part.parttype) {
    case CarPart::PartType::BodyPart: return part.BodyType;
    case CarPart::PartType::SuspensionPart: return part.SuspensionType;
    case CarPart::PartType::EnginePart: break;
  }
  return part.EngineType;
}

// The file keeps a placeholder without the car it stands for. Each goes back to a restored car of
// its model that lacks that part and has no placeholder for it yet; one that stands for no empty
// place (a car that left since, or the pile an earlier game left behind) is dropped.
void TieRestoredPlaceholders(engine::World& world, CarConstructorCore& core) {
  // Only car copies are collected, so a placeholder cannot be tied to one of the cars that
  // CheckAgainstScene takes its model names from.
  std::vector<ParametersKeeper*> cars;
  if (core.CarsContainer)
    for (ParametersKeeper* car : core.CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
      if (IsCarCopy(car->gameObject())) cars.push_back(car);
  auto& loose = core.InactiveCarParts();
  // True when another placeholder of the same family and kind is already tied to this car. The one
  // being placed has no car yet, so it does not count itself.
  auto standsFor = [&](const CarPart& fake, const engine::SceneObject& car) {
    return std::any_of(loose.begin(), loose.end(), [&](const engine::Ref<CarPart>& r) {
      const CarPart* other = r.Get();
      return other && other->IsFake() && other->TakenOffCar.Get() == &car && SameFamilyKind(*other, fake);
    });
  };
  int dropped = 0;
  std::erase_if(loose, [&](const engine::Ref<CarPart>& r) {
    CarPart* fake = r.Get();
    // Returning false keeps the entry: real parts, empty references and placeholders that already
    // have a car pass through untouched.
    if (!fake || !fake->IsFake() || !fake->TakenOffCar.GetHandle().IsNull()) return false;
    for (ParametersKeeper* car : cars) {
      engine::SceneObject& o = car->gameObject();
      // The first car that passes all three tests gets the placeholder. With two cars of one model
      // both lacking the same door, the first placeholder goes to car one; for the second,
      // standsFor is true for car one, so it goes to car two. A third finds no car and is dropped.
      if (car->CarName != ModelOf(*fake) || HasShownPartLike(o, *fake) || standsFor(*fake, o)) continue;
      fake->TakenOffCar = &o;
      return false;
    }
    // The scene object goes together with its list entry, which erase_if removes because of the
    // true below.
    world.Destroy(fake->gameObject());
    ++dropped;
    return true;
  });
  if (dropped > 0) engine::Log::Debugf("{} placeholders of the save stood for no empty place and are dropped", dropped);
}

}  // namespace

// Tries the main file, then the backup, and returns true only after Restore has run. False means
// that neither gave usable content, so nothing was restored.
bool SaveDataContainer::ReadSaveFile() {
  const SaveFileStore store(SaveFilePath());
  auto attempt = [&](const std::filesystem::path& path) {
    Attempt result;
    DecodedSave decoded = ReadSave(path);
    // Warnings are logged before the result is looked at, so they also appear for a file that is
    // then refused.
    for (const std::string& warning : decoded.warnings) engine::Log::Warningf("The save file {}: {}", path.string(), warning);
    if (!decoded.data) {
      result.reason = decoded.reason;
      return result;
    }
    // An empty reason means the scene check passed.
    result.reason = CheckAgainstScene(*decoded.data);
    if (!result.reason.empty()) {
      result.aside = SetAsideReason::UnknownCar;
      return result;
    }
    // The data is handed over only after both checks, so the callers need to test just `data`
    // before restoring.
    result.data = std::move(decoded.data);
    return result;
  };
  auto setAside = [](const std::filesystem::path& path, const Attempt& failed) {
    auto moved = SaveFileStore::SetAside(path, failed.aside);
    // When SetAside gives no new path, the message ends in "it is kept as it was".
    engine::Log::Errorf("The save file {} cannot be loaded: {}; it is kept as {}", path.string(), failed.reason,
                        moved ? moved->filename().string() : std::string("it was"));
  };

  // With an error code, exists reports a failed lookup as false instead of throwing, so a file
  // that cannot be examined is treated as absent.
  std::error_code ec;
  if (std::filesystem::exists(store.File(), ec)) {
    engine::Log::Debugf("<b>Load File:</b> {}", SaveFilePath().string());
    Attempt primary = attempt(store.File());
    if (primary.data) {
      Restore(*primary.data);
      return true;
    }
    setAside(store.File(), primary);
  }
  // Reached when the main file is absent or was just set aside; a good main file has returned
  // before the backup is touched.
  if (!std::filesystem::exists(store.Backup(), ec)) return false;
  Attempt backup = attempt(store.Backup());
  if (!backup.data) {
    setAside(store.Backup(), backup);
    return false;
  }
  engine::Log::Warningf("The game goes on from the backup of the save file, {}", store.Backup().filename().string());
  Restore(*backup.data);
  return true;
}

// Compares the car names in the save with the models present in the scene; an empty result means
// no objection. It changes nothing, so it can run before Restore.
std::string SaveDataContainer::CheckAgainstScene(const SaveData& data) const {
  CarConstructorCore* core = GameManager::Workshop(world());
  const engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  if (!cars) return {};  // nothing to check against; the owners report what they cannot restore
  std::vector<std::string> models;
  // Copies are left out, so a model counts as known only through a car that is not itself a copy.
  for (const ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject())) models.push_back(car->CarName);
  return UnknownCarModel(data, models);
}

// Expects data that has passed the checks in ReadSaveFile. Tying the placeholders comes last
// because it searches the restored cars and the loose parts, which have to be back by then.
void SaveDataContainer::Restore(const SaveData& data) {
  StaticData::SetGold(data.gold);
  LoadInventory(data.carPartsInGarage);
  LoadOrders(data.orders);
  LoadParking(data.parking);
  LoadAuctions(data.auctions);
  if (CarConstructorCore* core = GameManager::Workshop(world())) TieRestoredPlaceholders(world(), *core);
}

// Compares the fields that say what a part is and where it fits. Condition, name and position are
// left out, so a worn or moved part still finds its match in the shop.
bool SaveDataContainer::IsValidPart(const CartPartSaveData& record, const CarPart& shopPart) {
  return record.BodyType == shopPart.BodyType && record.EngineType == shopPart.EngineType &&
         record.SuspensionType == shopPart.SuspensionType && record.parttype == shopPart.parttype &&
         record.bodyparttype == shopPart.bodyparttype && record.suspensionparttype == shopPart.suspensionparttype &&
         record.engineparttype == shopPart.engineparttype && record.location == shopPart.location;
}

// Rebuilds each stored part by cloning the shop part that matches it and writing the saved values
// over the clone. Without a shop there is nothing to clone from, so the stored parts are skipped.
void SaveDataContainer::LoadInventory(const nrbf::List<CartPartSaveData>& records) {
  CarConstructorCore* core = GameManager::Workshop(world());
  if (!core || !core->ShopGO) {
    if (!records.empty()) engine::Log::Error("The scene has no shop; the stored parts of the save are not restored");
    return;
  }
  // Listed once before the loop, so the clones made below do not become candidates for later
  // records.
  const std::vector<CarPart*> shop = core->ShopGO->GetComponentsInChildren<CarPart>(true);
  for (const CartPartSaveData& record : records) {
    // The first match is used, and it may serve several records: two equal stored parts become two
    // clones of one shop part.
    auto twin = std::find_if(shop.begin(), shop.end(),
                             [&](const CarPart* p) { return record.SameFamilyKind(*p) && IsValidPart(record, *p); });
    if (twin == shop.end()) {
      engine::Log::Warningf("The stored part \"{}\" is no longer sold; it is dropped", record.carPartName);
      continue;
    }
    engine::SceneObject& source = (*twin)->gameObject();
    engine::Transform* sourceParent = source.transform().parent();
    engine::SceneObject& copy = world().Clone(source, sourceParent ? &sourceParent->gameObject() : nullptr);
    // The children are held in a separate list because destroying them while walking the
    // transform's own list would change it underfoot.
    const std::vector<engine::Transform*> children = copy.transform().children();
    for (engine::Transform* child : children) world().DestroyImmediate(child->gameObject());
    copy.SetName(record.carPartName);
    copy.transform().SetPositionAndRotation(ToVector(record.carPartPosition), ToQuaternion(record.carPartRotation));
    // The source was found through its CarPart, so the clone is expected to have one and the
    // pointer is not tested.
    CarPart& part = *copy.GetComponent<CarPart>();
    part.EngineType = record.EngineType;
    part.SuspensionType = record.SuspensionType;
    part.BodyType = record.BodyType;
    part.parttype = record.parttype;
    part.bodyparttype = record.bodyparttype;
    part.suspensionparttype = record.suspensionparttype;
    part.engineparttype = record.engineparttype;
    part.location = record.location;
    // From here on the fields were not compared by the match, so the record's values may differ
    // from those of the shop part.
    part.opendirection = record.opendirection;
    part.SetNodeType(record.nodeType);
    part.defRot = ToVector(record.defRot);
    part.RelativePosition = ToVector(record.RelativePosition);
    part.DefLocalPos = ToVector(record.DefLocalPos);
    part.defWorldRot = ToQuaternion(record.defWorldRot);
    // The saved condition wins over the one that setting the broken flag draws.
    part.SetIsBroken(record.isBroken);
    part.SetCondition(record.condition);
    part.SetIsFake(record.isFake);
    // A record without dependencies clears the list instead of leaving the one cloned from the
    // shop part.
    part.DependsOnParts = record.dependsOnPart ? record.dependsOnPart->items : std::vector<DependsOnPart>{};
    copy.transform().SetParent(core->GarageGO ? &core->GarageGO->transform() : nullptr, true);
    CarConstructorCore::AddMC(&copy);
    copy.SetLayer(CarConstructorCore::kPickableLayer);
  }
  // Runs once after the loop, when the restored parts are in place, and also when the save holds
  // no stored parts.
  core->CreateList();
}

// Hands the saved list to the board even when it is empty. A missing board is logged and costs
// only the orders; Restore goes on with the rest.
void SaveDataContainer::LoadOrders(const nrbf::List<OrderSaveData>& records) {
  if (auto* board = OrdersManager::Instance(world()))
    board->Init(records.items);
  else
    engine::Log::Error("The scene has no orders board; the saved orders are not restored");
}

void SaveDataContainer::LoadParking(const nrbf::List<ParkingSaveData>& records) {
  if (auto* parking = ParkingManager::Instance(world()))
    parking->Init(records.items);
  else
    engine::Log::Error("The scene has no parking manager; the saved parking places are not restored");
}

// Works as LoadOrders does: a missing manager is logged and does not stop the step that follows in
// Restore.
void SaveDataContainer::LoadAuctions(const nrbf::List<SaveAuc>& records) {
  if (auto* auctions = AuctionManager::Instance(world()))
    auctions->Init(records.items);
  else
    engine::Log::Error("The scene has no auction manager; the saved auctions are not restored");
}

}  // namespace wrenchly
