/*
 * Builds one complete SaveData in memory: small builders turn their arguments into single records,
 * and MakeSave puts these together and adds the remaining fields by hand. No state is kept between
 * calls, so two calls give separate records with equal contents, which a test may encode and
 * compare byte for byte. Sharing is expressed by pointer: parts given the same Needs share one
 * list, while parts given separate ones do not. The conformance tests look records up by position
 * and repeat some of the values, so changing the order, the counts or the texts here means
 * changing those checks as well.
 */
#pragma once
// A saved game with every kind of record and the cases the format has rules for: a prerequisite
// list shared by two parts, places without a car, empty lists, dates set and unset, members left
// null, Cyrillic texts and a repeated one. SaveDriver.cs builds the same game in C#; the two must
// stay alike.
#include <array>
#include <memory>
#include <string>

#include "save/save_file_format.h"

namespace wrenchly::testing::sample {

using Kind = CarPart::PartType;
using Body = CarPart::BodyPartType;
using Suspension = CarPart::SuspensionPartType;
using Engine = CarPart::EnginePartType;
using Corner = CarPart::Location;
using Open = CarPart::OpenDirection;
using RepairNode = CarPart::Node;
using Needs = std::shared_ptr<nrbf::List<DependsOnPart>>;

// Covers engine and suspension prerequisites only: there is no argument for BodyType or
// bodyparttype, so these keep the record's defaults.
inline DependsOnPart Need(std::string engineType, std::string suspensionType, std::string showedname, Kind parttype,
                          Suspension suspension, Engine engine, Corner location) {
  DependsOnPart need;
  need.EngineType = std::move(engineType);
  need.SuspensionType = std::move(suspensionType);
  need.showedname = std::move(showedname);
  need.parttype = parttype;
  need.suspensionparttype = suspension;
  need.engineparttype = engine;
  need.location = location;
  return need;
}

// A part as the game saves it: the default placement follows from where it lies.
inline CartPartSaveData Part(std::string name, SerializableVector3 position, SerializableQuaternion rotation,
                             std::string engineType, std::string suspensionType, std::string bodyType, Kind parttype, Body body,
                             Suspension suspension, Engine engine, Corner location, Open open, RepairNode node, bool broken,
                             float condition, bool fake, Needs needs) {
  CartPartSaveData part;
  part.carPartName = std::move(name);
  part.carPartPosition = position;
  part.carPartRotation = rotation;
  part.EngineType = std::move(engineType);
  part.SuspensionType = std::move(suspensionType);
  part.BodyType = std::move(bodyType);
  part.parttype = parttype;
  part.bodyparttype = body;
  part.suspensionparttype = suspension;
  part.engineparttype = engine;
  part.location = location;
  part.opendirection = open;
  part.nodeType = node;
  // The same for each sample part, as is DefLocalPos below; neither depends on the arguments.
  part.defRot = {270, 0, 0};
  // The position is stored twice, as is the rotation two lines down. The hood at {1.5, 0.25, -3}
  // has these numbers in both carPartPosition and RelativePosition.
  part.RelativePosition = position;
  part.DefLocalPos = {0, 1.1f, 1.8f};
  part.defWorldRot = rotation;
  part.isBroken = broken;
  part.condition = condition;
  part.isFake = fake;
  part.dependsOnPart = std::move(needs);
  return part;
}

// A new empty list on each call, which is not the same as a null pointer. Parts that use it refer
// to separate list objects in the file, and the layout test then checks that those empty lists
// share a single empty array.
inline Needs NoNeeds() { return std::make_shared<nrbf::List<DependsOnPart>>(); }

// A car with every slot set up except those named false here; hubs is one flag per wheel.
inline CarForOrderSaveData Car(std::string name, bool gearBox, bool beamAxle, std::array<bool, 4> hubs) {
  CarForOrderSaveData car;
  car.CarName = std::move(name);
  // Going through pointers lets one loop set sixteen flags. A flag added to the record has to be
  // added here too, or it keeps its default in the sample cars.
  for (bool* flag : {&car.EngineBlockIsSetup, &car.CamshaftIsSetup, &car.CrankshaftIsSetup, &car.CarburetorIsSetup,
                     &car.CylinderHeadIsSetup, &car.CylinderHeadCoverIsSetup, &car.IntakeManifoldIsSetup, &car.OilPanIsSetup,
                     &car.PistonsIsSetup, &car.IgnitionSystemIsSetup, &car.TimingBeltIsSetup, &car.CamshaftBearingBridgeIsSetup,
                     &car.DriveshaftLIsSetup, &car.DriveshaftRIsSetup, &car.AirFilterSetup, &car.ExhaustHighwaySetup})
    *flag = true;
  car.GearBoxIsSetup = gearBox;
  car.BeamAxleIsSetup = beamAxle;
  for (size_t i = 0; i < 4; ++i) {
    auto& wheel = car.Wheels[i];
    // The index is the corner as well, so the order of Wheels must follow the values of Location.
    wheel.location = static_cast<Corner>(i);
    wheel.HubIsSetup = hubs[i];
    wheel.BrakeIsSetup = wheel.AbsorberIsSetup = wheel.ArmIsSetup = wheel.WheelIsSetup = true;
    // A fixed pattern on top of the hubs: the wider is there for wheels 0 and 1 only and the
    // caliper is missing on wheel 3 only. The wheels of a car therefore differ, and mixing them up
    // would change the bytes.
    wheel.WiderIsSetup = i < 2;
    wheel.CaliperIsSetup = i != 3;
  }
  return car;
}

// Only wraps the tick count; no kind is recorded here. The layout test finds the kind Local on
// such a date once it is encoded.
inline DateTime Local(int64_t ticks) { return DateTime{ticks}; }

// The tests rely on these positions: stored parts 0 and 1 share a list and part 2 does not, place
// 0 is on sale, place 1 is bought but empty, and lot 0 of the only auction is the sedan.
inline SaveData MakeSave() {
  const SerializableQuaternion upright{0, 0, 0, 1};
  const SerializableQuaternion turned{0, 0.7071068f, 0, 0.7071068f};

  // One prerequisite list shared by two stored parts.
  auto shared = std::make_shared<nrbf::List<DependsOnPart>>();
  // Kept in a variable because the second order's gearbox needs an equal record. That one goes
  // into another list as a copy, so the two lists stay separate objects.
  const DependsOnPart engineBlock =
      Need("V8", "", "Блок двигателя", Kind::EnginePart, Suspension::Other, Engine::EngineBlock, Corner::FrontLeft);
  shared->push_back(engineBlock);
  shared->push_back(Need("", "Sport", "Ступица", Kind::SuspensionPart, Suspension::Hub, Engine::Other, Corner::FrontRight));

  SaveData save;
  save.gold = 48250;
  // The parts are appended one by one, as C# code would do it: the first append makes room for
  // four, so after three the list has capacity 4, size 3 and version 3, which the layout test
  // expects.
  save.carPartsInGarage.push_back(Part("Hood", {1.5f, 0.25f, -3}, turned, "", "", "Sedan", Kind::BodyPart, Body::Hood,
                                       Suspension::Other, Engine::Other, Corner::FrontLeft, Open::Negative, RepairNode::Engine,
                                       false, 100, false, shared));
  save.carPartsInGarage.push_back(Part("CylinderHead", {-2, 0.5f, 4.75f}, upright, "V8", "", "", Kind::EnginePart, Body::Other,
                                       Suspension::Other, Engine::CylinderHead, Corner::FrontLeft, Open::Positive,
                                       RepairNode::Engine, true, 37.25f, false, shared));
  // The only fake part. It needs a list of its own, since the test requires its reference to
  // differ from that of part 0.
  save.carPartsInGarage.push_back(Part("Wheel", {0, 0, 0}, upright, "", "Sport", "", Kind::SuspensionPart, Body::Other,
                                       Suspension::Wheel, Engine::Other, Corner::RearRight, Open::Positive, RepairNode::Wheels,
                                       false, 100, true, NoNeeds()));

  OrderSaveData first;
  first._orderDifficulty = OrderType::Medium;
  first._timeLimit = 600;
  first._timeProgress = 412.5f;
  first._carForOrder = Car("Sedan", false, false, {true, false, true, true});
  // The reward is the sum of the two costs, kept so by hand: 3200 = 1800 + 1400 here, 5100 = 2600
  // + 2500 in the second order and 900 = 400 + 500 on the parking place.
  first._reward = 3200;
  first._sparePartsCost = 1800;
  first._wokrCost = 1400;
  first._ownerAvatarIndex = 3;
  first._starTime = Local(638700000000000000);
  first._brokenParts.push_back(Part("Muffler", {0.5f, 0.125f, -2.5f}, upright, "", "", "Sedan", Kind::BodyPart, Body::Muffler,
                                    Suspension::Other, Engine::Other, Corner::FrontLeft, Open::Positive, RepairNode::Exhaust,
                                    true, 23.5f, false, NoNeeds()));
  first._breakingsList = {"Стучит под капотом", "Дым из выхлопной трубы"};
  auto gearboxNeeds = std::make_shared<nrbf::List<DependsOnPart>>();
  // One entry only. The layout test counts the prerequisite lists of size two and expects to find
  // just the shared one.
  gearboxNeeds->push_back(engineBlock);
  OrderSaveData second;
  second._orderDifficulty = OrderType::Hard;
  second._timeLimit = 900;
  // Exactly at the limit, where the first order is still below it.
  second._timeProgress = 900;
  second._carForOrder = Car("Pickup", true, true, {true, true, true, true});
  second._reward = 5100;
  second._sparePartsCost = 2600;
  second._wokrCost = 2500;
  second._ownerAvatarIndex = 7;
  // Filled down to the last tick, about 12345.68 seconds after the first order's date. A detour
  // through a double would lose it: near this size doubles are 128 apart, and this number is not a
  // multiple of 128.
  second._starTime = Local(638700123456789012);
  second._brokenParts.push_back(Part("GearBox", {0, 0.75f, 1}, upright, "V8", "", "", Kind::EnginePart, Body::Other,
                                     Suspension::Other, Engine::GearBox, Corner::FrontLeft, Open::Positive, RepairNode::Gearbox,
                                     true, 5, false, gearboxNeeds));
  // Has to equal the first order's text letter for letter, because the layout test looks for a
  // single string object that both orders refer to.
  second._breakingsList = {"Стучит под капотом"};
  save.orders = {first, second};

  ParkingSaveData onSale;
  onSale._orderDifficulty = OrderType::Simple;
  onSale._timeLimit = 300;
  // Wheel 3 lacks its hub here, and its caliper through the fixed pattern in Car.
  onSale._carForOrder = Car("Coupe", true, false, {true, true, true, false});
  onSale._reward = 900;
  onSale._bought = true;
  onSale._starTime = Local(638699900000000000);
  onSale._ownerAvatarIndex = 1;
  onSale._sparePartsCost = 400;
  onSale._worksCost = 500;
  onSale._isAuctionOrder = true;
  onSale._status = OrderStatus::REPAIRED;
  onSale._isSelling = true;
  onSale._finalSellPrice = 9000;
  // 30,000 seconds after _starTime. The conformance tests repeat both numbers, so they change
  // together.
  onSale._startSelling = Local(638700200000000000);
  onSale._progressSellTime = 30.5f;
  onSale._sellTimeLimit = 120;
  onSale._fullDetailsPrice = 5400;
  onSale._brokenParts.push_back(Part("BrakeDisk", {-0.75f, 0.25f, 1.25f}, upright, "", "Sport", "", Kind::SuspensionPart,
                                     Body::Other, Suspension::BrakeDisk, Engine::Other, Corner::FrontRight, Open::Positive,
                                     RepairNode::Brakes, true, 61, false, NoNeeds()));
  onSale._breakingList = {"Скрипят тормоза"};
  // Places without a car: no car, no broken parts, the dates never set.
  ParkingSaveData boughtEmpty;
  boughtEmpty._bought = true;
  // The last two places differ only in _bought, so the file shows an empty place in both states.
  save.parking = {onSale, boughtEmpty, ParkingSaveData{}};

  SaveAucBrokenPart hood;
  hood.showedName = "Капот";
  hood.BodyType = "Sedan";
  hood.parttype = Kind::BodyPart;
  hood.bodyparttype = Body::Hood;
  hood.location = Corner::FrontLeft;
  hood.opendirection = Open::Negative;
  hood._price = 800;
  hood._workPrice = 200;
  // Designated initializers must come in the order in which the struct declares its members, so
  // reordering SaveAucSlot or its car breaks these two lots at compile time.
  SaveAucSlot sedan{.id = 0, .locked = false, .tier = 2,
                    ._auctionCar = {._carName = "Sedan", ._showedCarName = "Седан", ._showedName = "", ._carPrice = 12000,
                                    ._brokenParts = {hood}},
                    ._startBid = 8000, ._curBid = 8400.5f, ._priceStep = 400, ._chance = 0.35f, .profit = 2500, ._bidders = 3,
                    .sellPrice = 15000, .biddersAmount = 5};
  // The opposite of the sedan: locked, without broken parts or bidders, and with the current bid
  // still at the starting bid of 15000.
  SaveAucSlot pickup{.id = 1, .locked = true, .tier = 3,
                     ._auctionCar = {._carName = "Pickup", ._showedCarName = "Пикап", ._showedName = "", ._carPrice = 20000,
                                     ._brokenParts = {}},
                     ._startBid = 15000, ._curBid = 15000, ._priceStep = 750, ._chance = 0.5f, .profit = 4000, ._bidders = 0,
                     .sellPrice = 26000, .biddersAmount = 2};
  SaveAuc auction;
  auction._tier = 2;
  auction._auctionSlots = {sedan, pickup};
  auction._timeLimit = 300;
  auction._timeProgress = 120.25f;
  save.auctions = {auction};
  return save;
}

}  // namespace wrenchly::testing::sample
