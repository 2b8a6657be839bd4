// The save file through the whole game: a played run saved and restored in a fresh scene, the
// deferred save, saves that fail half way, and damaged files that must never cost the player the
// last good save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <regex>

#include "auctions/auction.h"
#include "auctions/auction_manager.h"
#include "auctions/auction_slot.h"
#include "engine/core/application.h"
#include "engine/core/state_dump.h"
#include "engine/platform/app_data.h"
#include "engine/platform/file_io.h"
#include "save/save_codec.h"
#include "save/save_file.h"
#include "tests/core/save_file_bytes.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The paths where two dumps differ, except those matching `ignored`.
void Differences(const json& a, const json& b, const std::string& path, const std::regex& ignored,
                 std::vector<std::string>& out) {
  if (std::regex_match(path, ignored)) return;
  // One frame of the new run has passed when it is dumped: countdowns are a frame further on.
  if (a.is_number_float() && b.is_number() && std::abs(a.get<double>() - b.get<double>()) < 0.05) return;
  if (a.type() != b.type() || (!a.is_structured() && a != b)) {
    out.push_back(path + ": " + a.dump().substr(0, 120) + " | " + b.dump().substr(0, 120));
    return;
  }
  if (a.is_object()) {
    for (const auto& [key, value] : a.items())
      if (b.contains(key))
        Differences(value, b[key], path + "/" + key, ignored, out);
      else
        out.push_back(path + "/" + key + ": missing after the load");
    for (const auto& [key, value] : b.items())
      if (!a.contains(key)) out.push_back(path + "/" + key + ": new after the load");
  } else if (a.is_array()) {
    if (a.size() != b.size()) out.push_back(path + ": " + std::to_string(a.size()) + " entries | " + std::to_string(b.size()));
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) Differences(a[i], b[i], path + "/" + std::to_string(i), ignored, out);
  }
}

// The car records in a canonical order, without what a load draws anew: copies of car models
// are made in another order at a load (the board's, then the places'), the parts of the car that
// was on the lift hang in another order, the car on the lift is the one shown, and a car part's
// complaint and condition are not in the file.
json CanonicalCars(json cars) {
  for (json& car : cars) {
    car.erase("active");
    for (json& part : car["parts"]) {
      part.erase("symptom");
      part.erase("condition");
    }
    // The workshop hangs a car's parts on each other when the car is on the lift.
    std::sort(car["parts"].begin(), car["parts"].end(), [](const json& a, const json& b) { return a["name"] < b["name"]; });
  }
  std::sort(cars.begin(), cars.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
  return cars;
}

class SaveLoadTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Step();  // the start of the run: a new game
  }
  Game game() { return Game{world()}; }
  fs::path SaveFile() const { return dataDir() / "Wrenchly.dat"; }
  json Dump() {
    json dump = engine::StateDump::Build(world());
    dump["cars"] = CanonicalCars(dump["cars"]);
    return dump;
  }
  // A restart on the same data folder, as the player closing and opening the game; `whileClosed`
  // runs after the game has quit (and written its pending save), before it starts again.
  void Restart(const std::function<void()>& whileClosed = {}) {
    session().Quit();
    if (whileClosed) whileClosed();
    StartGame();
    Step();
  }
  // Rewrites the save file with `edit` applied to what it holds.
  void EditSave(const std::function<void(SaveData&)>& edit) {
    DecodedSave decoded = DecodeSaveData(FileBytes(SaveFile()));
    ASSERT_TRUE(decoded.data) << decoded.reason;
    edit(*decoded.data);
    WriteBytes(SaveFile(), EncodeSaveData(*decoded.data));
  }
  // The names of the files in the data folder that start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir()))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  ParkingPlace& AcceptAndWait(OrderType difficulty) {
    int slot = game().parking().GetFreeSlot();
    EXPECT_GE(slot, 0);
    game().board().ToParking(&game().order(difficulty));
    StepSeconds(1.1f);
    return game().place(static_cast<size_t>(slot));
  }
};

// Parts taken off the car in work come back once: a place the car record has a flag for stays
// empty, with its part and placeholder in the garage (a corner stripped bare included); a part
// of a kind no flag covers (the hood, a driveshaft) is saved back on its car, broken as it was,
// and is not in the garage as well.
TEST_F(SaveLoadTest, PartsTakenOffComeBackOnceAfterALoad) {
  ParkingPlace& inWork = AcceptAndWait(OrderType::Simple);
  CarConstructorCore& core = game().workshop();
  auto find = [](const engine::SceneObject& root, const std::function<bool(const CarPart&)>& which) {
    for (CarPart* p : root.GetComponentsInChildren<CarPart>(true))
      if (p->gameObject().activeSelf() && which(*p)) return p;
    return static_cast<CarPart*>(nullptr);
  };
  auto isHood = [](const CarPart& p) { return p.bodyparttype == CarPart::BodyPartType::Hood; };
  auto isShaft = [](const CarPart& p) {
    return p.engineparttype >= CarPart::EnginePartType::DriveshaftL && p.engineparttype <= CarPart::EnginePartType::DriveshaftRWD;
  };
  std::vector<CarPart*> unflagged = {find(*core.Car, isHood), find(*core.Car, isShaft)};
  for (CarPart* p : unflagged) {
    ASSERT_NE(p, nullptr);
    p->SetIsBroken(true);
    ASSERT_TRUE(core.CheckOnUnmount(p, true, true)) << core.TextToShow;
    core.UnMountPart(p, true, true);
  }
  std::vector<CarPart*> flagged;
  UnmountWithDependants(core, *inWork.CarForOrder()->Wheels[0].Wheel.Get()->GetComponent<CarPart>(), flagged);
  UnmountWithDependants(core, *inWork.CarForOrder()->Wheels[3].Hub.Get()->GetComponent<CarPart>(), flagged);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::string> flaggedNames, unflaggedNames;
  for (CarPart* p : flagged) flaggedNames.push_back(p->gameObject().name());
  for (CarPart* p : unflagged) unflaggedNames.push_back(p->gameObject().name());
  StepSeconds(0.1f);
  ASSERT_TRUE(game().save().Save());
  Restart();

  ParametersKeeper* car = game().place(0).CarForOrder();
  ASSERT_NE(car, nullptr);
  auto named = [](const std::string& name) { return [name](const CarPart& p) { return p.gameObject().name() == name; }; };
  auto countLoose = [&](const std::string& name) {
    int n = 0;
    for (const auto& ref : game().workshop().InactiveCarParts())
      if (const CarPart* p = ref.Get(); p && p->gameObject().name() == name) ++n;
    return n;
  };
  for (const std::string& name : unflaggedNames) {
    CarPart* back = find(car->gameObject(), named(name));
    ASSERT_NE(back, nullptr) << name << " is on the car again";
    EXPECT_TRUE(back->IsBroken()) << name;
    EXPECT_EQ(countLoose(name), 0) << name << " is not in the garage as well";
    EXPECT_EQ(countLoose(name + "_FAKE"), 0) << name;
  }
  for (const std::string& name : flaggedNames) {
    EXPECT_EQ(find(car->gameObject(), named(name)), nullptr) << name << " stays off";
    EXPECT_EQ(countLoose(name), 1) << name;
    EXPECT_EQ(countLoose(name + "_FAKE"), 1) << name;
  }
  // The placeholders belong to the restored car: mount mode shows the free ones on it.
  game().workshop().SelectCar(car);
  GameManager::Instance(world())->SwitchGameMode(GameMode::Mount);
  int shown = 0;
  for (const auto& ref : game().workshop().InactiveCarParts())
    if (const CarPart* p = ref.Get(); p && p->IsFake()) {
      EXPECT_EQ(p->TakenOffCar.Get(), &car->gameObject()) << p->gameObject().name();
      shown += p->gameObject().activeSelf();
    }
  EXPECT_GT(shown, 0);
}

// A save from a game that let placeholders pile up (every car of the model that came and went
// left one for the same place): the one that stands for the parked car's empty place is kept and
// tied to that car, the others are dropped, and the next save no longer carries them.
TEST_F(SaveLoadTest, PlaceholdersThatStandForNoEmptyPlaceAreDroppedAtLoad) {
  ParkingPlace& inWork = AcceptAndWait(OrderType::Simple);
  CarConstructorCore& core = game().workshop();
  std::vector<CarPart*> removed;
  UnmountWithDependants(core, *inWork.CarForOrder()->Wheels[0].Wheel.Get()->GetComponent<CarPart>(), removed);
  ASSERT_EQ(removed.size(), 1u);
  ASSERT_TRUE(game().save().Save());
  session().Quit();
  EditSave([](SaveData& data) {
    std::vector<CartPartSaveData> pile;
    for (const CartPartSaveData& record : data.carPartsInGarage.items)
      if (record.isFake)
        for (int i = 0; i < 40; ++i) pile.push_back(record);
    ASSERT_EQ(pile.size(), 40u);
    data.carPartsInGarage.items.insert(data.carPartsInGarage.items.end(), pile.begin(), pile.end());
  });
  StartGame();
  Step();

  std::vector<const CarPart*> placeholders;
  for (const auto& ref : game().workshop().InactiveCarParts())
    if (const CarPart* p = ref.Get(); p && p->IsFake()) placeholders.push_back(p);
  ASSERT_EQ(placeholders.size(), 1u);
  EXPECT_EQ(placeholders[0]->TakenOffCar.Get(), &game().place(0).CarForOrder()->gameObject());
  Step();
  const SaveData saved = game().save().BuildSaveData();
  EXPECT_EQ(std::count_if(saved.carPartsInGarage.items.begin(), saved.carPartsInGarage.items.end(),
                          [](const CartPartSaveData& r) { return r.isFake; }),
            1);
}

TEST_F(SaveLoadTest, APlayedGameComesBackWithTheSameState) {
  HandClock clock;
  StaticData::SetGold(200000);
  // A customer's car in work on place 0, its front left wheel off and lying in the garage.
  ParkingPlace& inWork = AcceptAndWait(OrderType::Simple);
  CarConstructorCore& core = game().workshop();
  std::vector<CarPart*> removed;
  UnmountWithDependants(core, *inWork.CarForOrder()->Wheels[0].Wheel.Get()->GetComponent<CarPart>(), removed);
  ASSERT_FALSE(HasFatalFailure());
  // A car won at the auction on place 1 (the tutorial's first buy always wins).
  Auction& auction = *AuctionManager::Instance(world())->Auctions()[0];
  auction.Slot(0)->OnBid(nullptr);
  auction.OnBuy();
  ASSERT_TRUE(game().place(1).IsAuctionOrder());
  // A third place bought, with a repaired auction car on sale at the dealer.
  game().parking().BuyParkingPlace();
  ParkingSaveData onSale;
  onSale._bought = true;
  onSale._isAuctionOrder = true;
  onSale._status = OrderStatus::REPAIRED;
  onSale._carForOrder = CarForOrderSaveData(*game().order(OrderType::Hard).CarForOrder());
  game().place(2).Restore(onSale);
  game().place(2).StartSelling(9000);
  // Parts in storage: two bought, one of them broken with an exact condition.
  CarPart* shopWheel = nullptr;
  for (CarPart* p : core.ShopGO->GetComponentsInChildren<CarPart>(true))
    if (p->suspensionparttype == CarPart::SuspensionPartType::Wheel) shopWheel = p;
  ASSERT_NE(shopWheel, nullptr);
  core.BuyPart(shopWheel);
  core.BuyPart(shopWheel);
  core.InactiveCarParts().back()->SetBrokenState(true, 37.25f);
  StepSeconds(2);

  ASSERT_TRUE(game().save().Save());
  const json before = Dump();
  Restart();
  const json after = Dump();

  // Not in the file: the car on the lift and the screens around it, the draw of each part's
  // complaint, a car part's condition (a broken one draws a new one), the tiers an auction drew
  // its lots from, the order of an order's broken parts (restored in the car's order), the clock,
  // where the parts of the cars and the shop's templates stand (the cars settle on the lift anew),
  // the tutorial (a loaded game never runs it).
  const std::regex ignored(
      "/(time|unscaledTime|frame|scene|screens|mode|sell|tutorial)|/workshop/(car|engineOk|suspensionOk|tip)|/auctions/\\d+/tiers|/orders/\\d+/brokenParts|"
      "/parking/inWork|/(cars/\\d+/parts|shop)/\\d+/(position|rotation)");
  std::vector<std::string> differences;
  Differences(before, after, "", ignored, differences);
  for (const std::string& d : differences) ADD_FAILURE() << d;
  EXPECT_EQ(game().place(0).CarForOrder()->Wheels[0].Wheel.Get(), nullptr) << "the wheel stays off";
  bool keptCondition = false;
  for (const auto& part : game().workshop().InactiveCarParts())
    keptCondition |= part->IsBroken() && part->Condition() == 37.25f;
  EXPECT_TRUE(keptCondition) << "a stored broken part keeps its exact condition";
  EXPECT_TRUE(game().place(2).IsSelling());
  EXPECT_FALSE(log.Contains("cannot be loaded"));
}

TEST_F(SaveLoadTest, ACarSavedWithoutItsGearboxComesBackWithoutOne) {
  AcceptAndWait(OrderType::Medium);
  ASSERT_TRUE(game().save().Save());
  Restart([&] { EditSave([](SaveData& data) { data.parking[0]._carForOrder->GearBoxIsSetup = false; }); });
  ParametersKeeper* car = game().place(0).CarForOrder();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Engine.GearBox.Get(), nullptr);
  Step();  // the removal is done by the end of the frame
  for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true))
    EXPECT_NE(part->engineparttype, CarPart::EnginePartType::GearBox) << part->gameObject().name();
}

TEST_F(SaveLoadTest, AStoredPartNoLongerSoldIsDropped) {
  CarConstructorCore& core = game().workshop();
  StaticData::SetGold(100000);
  std::vector<CarPart*> templates = core.ShopGO->GetComponentsInChildren<CarPart>(true);
  core.BuyPart(templates[0]);
  core.BuyPart(templates[1]);
  ASSERT_TRUE(game().save().Save());
  const std::string kept = templates[1]->gameObject().name();
  Restart([&] {
    EditSave([](SaveData& data) {
      ASSERT_EQ(data.carPartsInGarage.size(), 2u);
      data.carPartsInGarage[0].EngineType += " of a car no longer made";
      data.carPartsInGarage[0].SuspensionType += " of a car no longer made";
      data.carPartsInGarage[0].BodyType += " of a car no longer made";
    });
  });
  ASSERT_EQ(game().workshop().InactiveCarParts().size(), 1u);
  EXPECT_EQ(game().workshop().InactiveCarParts()[0]->gameObject().name(), kept);
  EXPECT_TRUE(log.Contains("is no longer sold; it is dropped"));
}

TEST_F(SaveLoadTest, AStoredPartComesBackOnceThoughTheShopHasTwoTemplatesOfItsKind) {
  CarConstructorCore& core = game().workshop();
  CarPart& shopPart = *core.ShopGO->GetComponentsInChildren<CarPart>(true)[2];
  world().Clone(shopPart.gameObject(), core.ShopGO.Get());
  nrbf::List<CartPartSaveData> stored;
  stored.push_back(CartPartSaveData(shopPart));
  const size_t before = core.GarageGO->GetComponentsInChildren<CarPart>(true).size();
  game().save().LoadInventory(stored);
  EXPECT_EQ(core.GarageGO->GetComponentsInChildren<CarPart>(true).size(), before + 1);
}

TEST_F(SaveLoadTest, TenMoneyChangesWithinTenSecondsWriteOnceAndTheLastValue) {
  GameManager& gm = *GameManager::Instance(world());
  StepSeconds(10.5f);  // the new run's own first save is done
  const int saves = game().save().SaveCount();
  for (int i = 1; i <= 10; ++i) {
    StaticData::SetGold(20000 + i);
    gm.SetDataDirty();
    StepSeconds(0.9f);
  }
  StepSeconds(0.9f);
  EXPECT_EQ(game().save().SaveCount(), saves) << "nothing before ten seconds";
  StepSeconds(0.2f);
  EXPECT_EQ(game().save().SaveCount(), saves + 1);
  EXPECT_EQ(DecodeSaveData(FileBytes(SaveFile())).data->gold, 20010);
  StepSeconds(11);
  EXPECT_EQ(game().save().SaveCount(), saves + 1) << "no change, no save";
}

TEST_F(SaveLoadTest, AFailedDeferredSaveIsTriedAgainWithoutANewChange) {
  GameManager& gm = *GameManager::Instance(world());
  StepSeconds(10.5f);
  const int saves = game().save().SaveCount();
  StaticData::SetGold(5555);
  gm.SetDataDirty();
  engine::FailNextAtomicWriteAfter(10);
  StepSeconds(10.5f);
  EXPECT_EQ(game().save().SaveCount(), saves) << "the disk refused the write";
  EXPECT_TRUE(gm.DataDirty()) << "the run is still unsaved";
  EXPECT_TRUE(log.Contains("The game will try to save again in 30 s"));
  StepSeconds(GameManager::kSaveRetrySeconds + 0.5f);
  EXPECT_EQ(game().save().SaveCount(), saves + 1);
  EXPECT_FALSE(gm.DataDirty());
  EXPECT_EQ(DecodeSaveData(FileBytes(SaveFile())).data->gold, 5555);
}

TEST_F(SaveLoadTest, APendingSaveIsWrittenWhenTheGameLosesFocusOrQuits) {
  StepSeconds(10.5f);
  GameManager& gm = *GameManager::Instance(world());
  StaticData::SetGold(1234);
  gm.SetDataDirty();
  engine::Application::Instance().SetFocused(false);
  EXPECT_EQ(DecodeSaveData(FileBytes(SaveFile())).data->gold, 1234);
  EXPECT_FALSE(gm.DataDirty());
  engine::Application::Instance().SetFocused(true);
  StaticData::SetGold(4321);
  gm.SetDataDirty();
  session().Quit();
  EXPECT_EQ(DecodeSaveData(FileBytes(SaveFile())).data->gold, 4321);
}

TEST_F(SaveLoadTest, ASaveThatFailsHalfWayLeavesTheLastGoodFileWhole) {
  ASSERT_TRUE(game().save().Save());
  const std::vector<uint8_t> good = FileBytes(SaveFile());
  StaticData::SetGold(777);
  engine::FailNextAtomicWriteAfter(good.size() / 2);
  EXPECT_FALSE(game().save().Save());
  EXPECT_EQ(FileBytes(SaveFile()), good);
  EXPECT_TRUE(log.Contains("The game cannot be saved"));
  EXPECT_TRUE(FilesStartingWith("Wrenchly.dat.tmp").empty()) << "no half-written file is left behind";
  ASSERT_TRUE(game().save().Save());
  EXPECT_EQ(DecodeSaveData(FileBytes(SaveFile())).data->gold, 777);
  EXPECT_EQ(FileBytes(dataDir() / "Wrenchly.dat.bak"), good) << "the previous good file is the backup";
}

// A file the game cannot load is kept aside under a name that says why; the run goes on from the
// backup when there is a good one, else as a new game.
struct DamagedFile {
  const char* name;
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> bytes;
  const char* keptAs;
};

const DamagedFile kDamagedFiles[] = {
    {"empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }, "Wrenchly.dat.unreadable-"},
    {"random bytes",
     [](const std::vector<uint8_t>& good) {
       std::mt19937 random(7);
       std::vector<uint8_t> noise(good.size());
       for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
       return noise;
     },
     "Wrenchly.dat.unreadable-"},
    {"truncated", [](const std::vector<uint8_t>& good) { return std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2); },
     "Wrenchly.dat.unreadable-"},
    {"another class at the root", [](const std::vector<uint8_t>&) { return nrbf::serialize(SaveAuc{}); },
     "Wrenchly.dat.unreadable-"},
    {"an unknown car model",
     [](const std::vector<uint8_t>& good) {
       SaveData data = *DecodeSaveData(good).data;
       data.orders[1]._carForOrder->CarName = "Zaporozhets";
       return EncodeSaveData(data);
     },
     "Wrenchly.dat.unknown-car-"},
};

TEST_F(SaveLoadTest, ADamagedFileIsKeptAsideAndTheGameGoesOnFromTheBackupOrAfresh) {
  StaticData::SetGold(31337);
  ASSERT_TRUE(game().save().Save());
  const std::vector<uint8_t> good = FileBytes(SaveFile());
  for (const DamagedFile& damaged : kDamagedFiles) {
    SCOPED_TRACE(damaged.name);
    for (bool withBackup : {false, true}) {
      SCOPED_TRACE(withBackup ? "with a good backup" : "without a backup");
      const std::vector<uint8_t> bytes = damaged.bytes(good);
      Restart([&] {
        for (const std::string& name : FilesStartingWith("Wrenchly.dat")) fs::remove(dataDir() / name);
        WriteBytes(SaveFile(), bytes);
        if (withBackup) WriteBytes(dataDir() / "Wrenchly.dat.bak", good);
        log.Clear();
      });
      StepSeconds(1);
      EXPECT_TRUE(log.Contains("cannot be loaded"));
      const std::vector<std::string> aside = FilesStartingWith(damaged.keptAs);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(FileBytes(dataDir() / aside[0]), bytes) << "the player's file is kept as it was";
      EXPECT_EQ(StaticData::Gold(), withBackup ? 31337 : 10000);
      EXPECT_EQ(log.Contains("LOAD DEFAULT"), !withBackup);
      for (Order* order : game().board().Orders()) EXPECT_NE(order->CarForOrder(), nullptr);
    }
  }
}

TEST_F(SaveLoadTest, WithOnlyTheBackupLeftTheGameGoesOnFromIt) {
  StaticData::SetGold(4242);
  ASSERT_TRUE(game().save().Save());
  Restart([&] { fs::rename(SaveFile(), dataDir() / "Wrenchly.dat.bak"); });
  EXPECT_EQ(StaticData::Gold(), 4242);
  EXPECT_TRUE(log.Contains("The game goes on from the backup"));
}

// Files changed at random where the format has room for it (values, lengths, ids) load as a
// game or are refused; the game never crashes on them.
TEST_F(SaveLoadTest, RandomlyChangedFilesNeverCrashTheGame) {
  AcceptAndWait(OrderType::Hard);
  StaticData::SetGold(50000);
  game().workshop().BuyPart(game().workshop().ShopGO->GetComponentsInChildren<CarPart>(true)[3]);
  ASSERT_TRUE(game().save().Save());
  const std::vector<uint8_t> good = FileBytes(SaveFile());
  std::mt19937 random(2026);
  std::vector<std::vector<uint8_t>> readable;
  int refused = 0;
  for (int attempt = 0; attempt < 4000 && readable.size() < 24; ++attempt) {
    std::vector<uint8_t> bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    if (DecodeSaveData(bytes).data)
      readable.push_back(std::move(bytes));
    else
      ++refused;
  }
  EXPECT_GT(refused, 0);
  ASSERT_FALSE(readable.empty());
  for (const std::vector<uint8_t>& bytes : readable) {
    Restart([&] { WriteBytes(SaveFile(), bytes); });
    StepSeconds(2);
    ASSERT_FALSE(HasFatalFailure());
  }
}

}  // namespace
}  // namespace wrenchly::testing
