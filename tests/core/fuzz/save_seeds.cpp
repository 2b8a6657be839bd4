// Writes seed save files for the fuzzer with the game's own encoder: FOLDER/*.dat. Each holds
// what a played game saves: orders with their cars, broken parts and complaints (some in
// Russian), a bought place without a car and one whose car is on sale, auctions with lots and
// the broken parts of each lot's car, and stored parts sharing one prerequisite list.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "save/save_codec.h"

namespace {

using namespace wrenchly;
using P = CarPart;

// One tick is 100 nanoseconds, so 10'000'000 of them make a second. Parking() works out its other
// dates from this one by adding or taking away ticks.
constexpr int64_t kDecember2025 = 639'010'000'000'000'000;  // a local date-time, in ticks

// The starting point that BodyPart, EnginePart and SuspensionPart build on. It sets the family and
// the placement; the kind, the type string, the node and the broken state keep the record's
// defaults until a caller fills them. The x goes into three vectors, so parts of different
// families get different numbers: x = 0.8 gives 0.8 in both positions and 0.4 in DefLocalPos.
CartPartSaveData Part(std::string name, P::PartType family, float x) {
  CartPartSaveData p;
  p.carPartName = std::move(name);
  p.carPartPosition = {x, 0.45f, -1.25f};
  // A quarter turn about the Y axis, matching the 90 in defRot. defWorldRot below is a turn of 45
  // degrees (sine and cosine of 22.5), so the two quaternions of a part differ and swapping them
  // would show.
  p.carPartRotation = {0, 0.7071f, 0, 0.7071f};
  p.parttype = family;
  p.defRot = {0, 90, 0};
  p.RelativePosition = {x, 0.1f, 0.2f};
  p.DefLocalPos = {x * 0.5f, 0, 1};
  p.defWorldRot = {0, 0, 0.3827f, 0.9239f};
  return p;
}

// The node and the open direction do not depend on kind: a hood made here gets Exhaust and
// Negative just as the muffler does. A seed that needs another node has to change it on the
// returned part.
CartPartSaveData BodyPart(std::string name, P::BodyPartType kind, std::string body) {
  CartPartSaveData p = Part(std::move(name), P::PartType::BodyPart, 0.8f);
  p.bodyparttype = kind;
  p.BodyType = std::move(body);
  p.nodeType = P::Node::Exhaust;
  p.opendirection = P::OpenDirection::Negative;
  return p;
}

CartPartSaveData EnginePart(std::string name, P::EnginePartType kind, std::string engine) {
  CartPartSaveData p = Part(std::move(name), P::PartType::EnginePart, -0.3f);
  p.engineparttype = kind;
  p.EngineType = std::move(engine);
  // A gearbox has a node of its own and the other engine kinds share Engine: GearBox gives
  // Node::Gearbox, while Pistons and Carburetor give Node::Engine.
  p.nodeType = kind == P::EnginePartType::GearBox ? P::Node::Gearbox : P::Node::Engine;
  return p;
}

CartPartSaveData SuspensionPart(std::string name, P::SuspensionPartType kind, P::Location corner, std::string suspension) {
  CartPartSaveData p = Part(std::move(name), P::PartType::SuspensionPart, 1.1f);
  p.suspensionparttype = kind;
  p.location = corner;
  p.SuspensionType = std::move(suspension);
  // Only a wheel goes to the Wheels node; the brake disk and also the absorber land under Brakes.
  p.nodeType = kind == P::SuspensionPartType::Wheel ? P::Node::Wheels : P::Node::Brakes;
  return p;
}

// Takes the part by value and returns it, so it can wrap any of the builders in a single
// expression. The condition is stored as given, without a range check; the seeds use values from 0
// to 79.75.
CartPartSaveData Broken(CartPartSaveData p, float condition) {
  p.isBroken = true;
  p.condition = condition;
  return p;
}

// A car with its engine and wheels in place, less the front left wheel and, when asked, the gearbox.
CarForOrderSaveData Car(std::string name, bool missingGearbox) {
  CarForOrderSaveData c;
  c.CarName = std::move(name);
  c.EngineBlockIsSetup = c.CamshaftIsSetup = c.CrankshaftIsSetup = c.CylinderHeadIsSetup = true;
  c.CylinderHeadCoverIsSetup = c.IntakeManifoldIsSetup = c.OilPanIsSetup = c.PistonsIsSetup = true;
  c.IgnitionSystemIsSetup = c.TimingBeltIsSetup = c.DriveshaftLIsSetup = c.DriveshaftRIsSetup = true;
  c.AirFilterSetup = c.ExhaustHighwaySetup = c.BeamAxleIsSetup = true;
  c.GearBoxIsSetup = !missingGearbox;
  // The index serves as the corner too, so the cast relies on the first four values of P::Location
  // being the four wheels, in the order of the Wheels array.
  for (int i = 0; i < 4; ++i) {
    auto& w = c.Wheels[static_cast<size_t>(i)];
    w.location = static_cast<P::Location>(i);
    w.HubIsSetup = w.BrakeIsSetup = w.AbsorberIsSetup = w.ArmIsSetup = w.CaliperIsSetup = true;
    // False for wheel 0 only. Its hub, brake, absorber, arm and caliper stay set, so the seed has
    // a corner that is complete except for the wheel itself.
    w.WheelIsSetup = i != 0;
  }
  return c;
}

nrbf::List<OrderSaveData> Orders() {
  nrbf::List<OrderSaveData> orders;
  OrderSaveData simple;
  simple._orderDifficulty = OrderType::Simple;
  simple._timeLimit = 300;
  simple._timeProgress = 212.5f;
  simple._carForOrder = Car("Sedan", false);
  simple._brokenParts = {Broken(EnginePart("Carburetor", P::EnginePartType::Carburetor, "I4"), 23.5f)};
  simple._reward = 1450;
  simple._sparePartsCost = 600;
  simple._wokrCost = 850;
  simple._ownerAvatarIndex = 3;
  simple._starTime = {kDecember2025};
  simple._breakingsList = {"The engine stalls at idle", "Двигатель глохнет на холостых"};
  orders.push_back(simple);

  // Starts as a copy, so whatever is not assigned below stays as in the simple order: the start
  // time, the parts cost of 600 and the work cost of 850. A field added to simple therefore shows
  // up in both orders unless it is overridden here.
  OrderSaveData hard = simple;
  hard._orderDifficulty = OrderType::Hard;
  hard._timeLimit = 900;
  hard._timeProgress = 899.9f;
  hard._carForOrder = Car("Pickup", true);
  // One part from each family, so this list alone covers the engine, suspension and body type
  // strings, with conditions from 0 up to a fraction that a float holds exactly.
  hard._brokenParts = {Broken(EnginePart("GearBox", P::EnginePartType::GearBox, "V8"), 0),
                       Broken(SuspensionPart("BrakeDisk_FR", P::SuspensionPartType::BrakeDisk, P::Location::FrontRight, "Pickup"), 61),
                       Broken(BodyPart("Muffler", P::BodyPartType::Muffler, "Pickup"), 79.75f)};
  hard._reward = 7200;
  hard._ownerAvatarIndex = 11;
  hard._breakingsList = {"Скрежет при торможении", "Knocking from the gearbox", "Громкий выхлоп"};
  orders.push_back(hard);
  return orders;
}

nrbf::List<ParkingSaveData> Parking() {
  nrbf::List<ParkingSaveData> places;
  ParkingSaveData inWork;
  inWork._orderDifficulty = OrderType::Medium;
  inWork._timeLimit = 600;
  inWork._timeProgress = 431;
  inWork._carForOrder = Car("Hatchback", false);
  inWork._brokenParts = {Broken(SuspensionPart("Absorber_RL", P::SuspensionPartType::Absorber, P::Location::RearLeft, "Hatch"), 12)};
  inWork._reward = 3100;
  inWork._bought = true;
  // 3'000'000'000 ticks are 300 seconds, so this order started five minutes before the shared
  // date.
  inWork._starTime = {kDecember2025 - 3'000'000'000};
  inWork._ownerAvatarIndex = 5;
  inWork._sparePartsCost = 1300;
  inWork._worksCost = 1800;
  inWork._breakingList = {"Стучит подвеска сзади слева"};
  inWork._fullDetailsPrice = 18250.5f;
  places.push_back(inWork);

  ParkingSaveData empty;  // bought, no car: a null car and an empty broken-part list
  empty._bought = true;
  places.push_back(empty);

  // Built from a fresh record, not from inWork, so the order's own fields such as _starTime and
  // _reward keep their defaults while the sale fields are filled.
  ParkingSaveData selling;
  selling._carForOrder = Car("Coupe", false);
  selling._bought = true;
  selling._isAuctionOrder = true;
  selling._status = OrderStatus::REPAIRED;
  selling._isSelling = true;
  selling._finalSellPrice = 24999;
  // 600'000'000 ticks are 60 seconds: the sale begins one minute after the shared date.
  selling._startSelling = {kDecember2025 + 600'000'000};
  selling._progressSellTime = 42.25f;
  selling._sellTimeLimit = 120;
  selling._fullDetailsPrice = 21000;
  places.push_back(selling);

  places.push_back(ParkingSaveData{});  // not bought yet
  return places;
}

// Several fields follow from the id, so lots differ without more arguments. Id 2 gives tier 1 + 2
// % 3 = 3, locked and a car price of 12000; id 3 wraps round to tier 1, unlocked, at 13500. The
// bids, chance and bidder counts are the same for each lot.
SaveAucSlot Lot(int32_t id, std::string car, std::string shown, std::vector<SaveAucBrokenPart> broken) {
  SaveAucSlot s;
  s.id = id;
  s.tier = 1 + id % 3;
  s.locked = id == 2;
  s._auctionCar._carName = std::move(car);
  s._auctionCar._showedCarName = std::move(shown);
  s._auctionCar._carPrice = 9000 + id * 1500;
  // Replaces the elements only; the other state of the nrbf::List, such as its capacity, stays as
  // a new list has it.
  s._auctionCar._brokenParts.items = std::move(broken);
  s._startBid = 4000;
  s._curBid = 4750.5f;
  s._priceStep = 250;
  s._chance = 0.35f;
  s.profit = 2200;
  s._bidders = 3;
  s.sellPrice = 12000;
  s.biddersAmount = 5;
  return s;
}

SaveAucBrokenPart AuctionPart(std::string shown, P::PartType family, int32_t price) {
  SaveAucBrokenPart b;
  b.showedName = std::move(shown);
  b.parttype = family;
  // Only the string of the part's own family is filled, while the three kinds below are set
  // whatever the family. A Pistons part thus also carries Arm and BumperRear, and the non-default
  // enum values reach the file either way.
  b.EngineType = family == P::PartType::EnginePart ? "V6" : "";
  b.SuspensionType = family == P::PartType::SuspensionPart ? "Sport" : "";
  b.BodyType = family == P::PartType::BodyPart ? "Coupe" : "";
  b.engineparttype = P::EnginePartType::Pistons;
  b.suspensionparttype = P::SuspensionPartType::Arm;
  b.bodyparttype = P::BodyPartType::BumperRear;
  b.location = P::Location::RearRight;
  b.opendirection = P::OpenDirection::Negative;
  b._price = price;
  // Integer division: 900 gives 450, and an odd price would round down.
  b._workPrice = price / 2;
  return b;
}

nrbf::List<SaveAuc> Auctions() {
  nrbf::List<SaveAuc> auctions;
  SaveAuc first;
  first._tier = 1;
  first._timeLimit = 180;
  first._timeProgress = 97.5f;
  // The three lots have one, none and two broken parts. Ids run on into the second auction, which
  // holds lot 3, so no id occurs twice in the file.
  first._auctionSlots = {Lot(0, "Sedan", "Седан", {AuctionPart("Поршни", P::PartType::EnginePart, 900)}),
                         Lot(1, "Pickup", "Pickup", {}),
                         Lot(2, "Coupe", "Coupe GT",
                             {AuctionPart("Rear bumper", P::PartType::BodyPart, 400),
                              AuctionPart("Arm", P::PartType::SuspensionPart, 650)})};
  auctions.push_back(first);
  SaveAuc second;
  second._tier = 3;
  second._timeLimit = 240;
  second._auctionSlots = {Lot(3, "Hatchback", "Hatchback", {AuctionPart("Pistons", P::PartType::EnginePart, 1200)})};
  auctions.push_back(second);
  return auctions;
}

nrbf::List<CartPartSaveData> StoredParts() {
  // A hood and a trunk lid that both need the car body on first: one list, written once.
  auto body = std::make_shared<nrbf::List<DependsOnPart>>();
  DependsOnPart carBody;
  carBody.BodyType = "Sedan";
  carBody.showedname = "Кузов";
  carBody.parttype = P::PartType::BodyPart;
  carBody.bodyparttype = P::BodyPartType::CarBody;
  body->push_back(carBody);
  auto hubFirst = std::make_shared<nrbf::List<DependsOnPart>>();
  DependsOnPart hub;
  hub.SuspensionType = "Sport";
  hub.showedname = "Hub";
  hub.parttype = P::PartType::SuspensionPart;
  hub.suspensionparttype = P::SuspensionPartType::Hub;
  hub.location = P::Location::RearLeft;
  hubFirst->push_back(hub);
  // This stores a second copy of the carBody record. Sharing exists between lists, through the
  // shared_ptr, and not between the entries inside them.
  hubFirst->push_back(carBody);

  // The pointer comes in by value, so passing body twice below leaves both parts pointing at one
  // list. Moving body into the first call would leave the second part with a null pointer.
  auto needing = [](CartPartSaveData p, std::shared_ptr<nrbf::List<DependsOnPart>> first) {
    p.dependsOnPart = std::move(first);
    return p;
  };
  CartPartSaveData fake = BodyPart("Fake", P::BodyPartType::Other, "");
  fake.isFake = true;
  return {needing(BodyPart("Hood", P::BodyPartType::Hood, "Sedan"), body),
          needing(Broken(BodyPart("TrunkDoor", P::BodyPartType::TrunkDoor, "Sedan"), 37.25f), body),
          needing(SuspensionPart("Wheel_RL", P::SuspensionPartType::Wheel, P::Location::RearLeft, "Sport"), hubFirst),
          EnginePart("Pistons", P::EnginePartType::Pistons, "I4"),  // no prerequisites: a null list
          fake};
}

// A seed the game would refuse only teaches the fuzzer the refusals: every seed must load.
void Save(const std::string& path, const SaveData& data) {
  const std::vector<uint8_t> bytes = EncodeSaveData(data);
  // The bytes are decoded before anything is written, so a refused seed leaves no new file under
  // its name, though seeds saved earlier stay. Only a refusal stops the run; warnings are not
  // looked at here.
  if (const DecodedSave loaded = DecodeSaveData(bytes); !loaded.data) {
    std::cerr << path << " does not load: " << loaded.reason << "\n";
    std::exit(1);
  }
  // Binary mode keeps a byte 0x0A from being turned into a line ending on Windows. The temporary
  // stream closes the file at the end of this statement.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Exits with 2 on wrong usage, 1 when a seed does not load (from Save) and 0 otherwise. The folder
// has to exist already, since an ofstream creates no directories.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: save-fuzz-seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  SaveData full;
  full.gold = 48350;
  full.orders = Orders();
  full.carPartsInGarage = StoredParts();
  full.parking = Parking();
  full.auctions = Auctions();
  Save(folder + "/full.dat", full);

  // Each part of the game on its own too: small inputs mutate faster.
  Save(folder + "/new-game.dat", SaveData{});
  // One record serves for four files in turn. Each reset to {} matters: without it parking.dat
  // would still hold the orders, and the later files would grow instead of staying small.
  SaveData part;
  part.orders = Orders();
  Save(folder + "/orders.dat", part);
  part = {};
  part.parking = Parking();
  Save(folder + "/parking.dat", part);
  part = {};
  part.auctions = Auctions();
  Save(folder + "/auctions.dat", part);
  part = {};
  part.carPartsInGarage = StoredParts();
  Save(folder + "/stored-parts.dat", part);
  return 0;
}
