// A part's repair node, base price, difficulty and prices, all fixed by its kind at creation.
#include "car/car_model_source.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "engine/scene/scene_interface.h"

namespace wrenchly {

using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;

CarModelSource* CarModelSource::Of(const engine::World& world) { return engine::SceneInterface<CarModelSource>(world); }

// Kinds without a case of their own, such as Other and body parts, keep the node they already
// have, which is Engine unless something else was supplied.
void CarPart::SetNode() {
  switch (parttype) {
    case PartType::EnginePart: {
      // The check has to come before the switch, whose default would otherwise file an unknown
      // number under Engine. The closing count value itself is let through and changes nothing.
      auto k = static_cast<int32_t>(engineparttype);
      if (k < 0 || k > static_cast<int32_t>(EP::NumberOfEnginePartTypes))
        throw engine::ArgumentOutOfRange("engineparttype", k);
      switch (engineparttype) {
        case EP::TimingBelt:
        case EP::IgnitionSystem:
        case EP::CamshaftBearingBridge: _nodeType = Node::Suspension; break;
        case EP::GearBox: _nodeType = Node::Gearbox; break;
        case EP::ExhaustHighway:
        case EP::ExhaustManifold: _nodeType = Node::Exhaust; break;
        case EP::Clutch: _nodeType = Node::Clutch; break;
        case EP::Other:
        case EP::NumberOfEnginePartTypes: break;
        default: _nodeType = Node::Engine; break;
      }
      return;
    }
    case PartType::SuspensionPart: {
      // Here the default case changes nothing, so without this check an unknown number would pass
      // unnoticed.
      auto k = static_cast<int32_t>(suspensionparttype);
      if (k < 0 || k > static_cast<int32_t>(SP::NumberOfSuspensionPartTypes))
        throw engine::ArgumentOutOfRange("suspensionparttype", k);
      switch (suspensionparttype) {
        case SP::BrakeDisk:
        case SP::Caliper: _nodeType = Node::Brakes; break;
        case SP::Wheel: _nodeType = Node::Wheels; break;
        case SP::Wider:
        case SP::Absorber:
        case SP::Hub:
        case SP::Arm:
        case SP::BeamAxle: _nodeType = Node::Suspension; break;
        default: break;
      }
      return;
    }
    case PartType::BodyPart: return;
  }
}

// Chooses the base price and difficulty that SetPrice turns into money. Body parts match neither
// branch and keep both values as supplied.
void CarPart::SetBasePrice() {
  if (parttype == PartType::EnginePart) {
    CarPart* parent = nullptr;
    // Only the direct parent is looked at, and any CarPart there counts as the block. Its
    // DriveType picks the price, with AWD priced like FWD.
    if (auto* p = transform().parent()) parent = p->gameObject().GetComponent<CarPart>();
    bool parentRwd = parent && parent->DriveType == Drive::RWD;
    // Kinds whose price depends on the block they sit in keep their supplied price outside one.
    auto byDrive = [&](int32_t rwd, int32_t other, int32_t difficulty) {
      // A cylinder head gets 271 under an RWD parent and 327 under another one; with no parent
      // part its base price stays, but its difficulty still becomes 5.
      if (parent) _basePrice = parentRwd ? rwd : other;
      _difficulty = difficulty;
    };
    auto fixed = [&](int32_t price, int32_t difficulty) {
      _basePrice = price;
      _difficulty = difficulty;
    };
    switch (engineparttype) {
      // The block is priced by its own DriveType, not by that of a parent.
      case EP::EngineBlock: fixed(DriveType == Drive::RWD ? 315 : 397, 5); break;
      case EP::CylinderHead: byDrive(271, 327, 5); break;
      case EP::CylinderHeadCover: byDrive(205, 99, 3); break;
      case EP::Camshaft: fixed(208, 3); break;
      case EP::AirFilter: fixed(93, 1); break;
      case EP::Pistons: byDrive(295, 284, 5); break;
      case EP::Crankshaft: byDrive(371, 380, 5); break;
      case EP::Carburetor: byDrive(242, 142, 3); break;
      case EP::IntakeManifold: fixed(219, 3); break;
      case EP::TimingBelt: fixed(152, 3); break;
      case EP::IgnitionSystem: fixed(208, 1); break;
      case EP::CamshaftBearingBridge: fixed(158, 2); break;
      case EP::OilPan: fixed(208, 4); break;
      case EP::GearBox: fixed(163, 2); break;
      case EP::Compressor: fixed(178, 2); break;
      case EP::DriveshaftL:
      case EP::DriveshaftR:
      case EP::DriveshaftRWD: fixed(100, 2); break;
      case EP::ExhaustHighway: fixed(105, 1); break;
      case EP::ExhaustManifold: byDrive(158, 166, 3); break;
      case EP::CompressorPiping: fixed(113, 2); break;
      case EP::Clutch: fixed(183, 3); break;
      case EP::ValvesCover: fixed(203, 2); break;
      case EP::Other:
      case EP::NumberOfEnginePartTypes: break;
      default: throw engine::ArgumentOutOfRange("engineparttype", static_cast<int32_t>(engineparttype));
    }
    return;
  }
  if (parttype == PartType::SuspensionPart) {
    auto set = [&](int32_t price, int32_t difficulty) {
      _basePrice = price;
      _difficulty = difficulty;
    };
    switch (suspensionparttype) {
      case SP::BrakeDisk: set(120, 1); break;
      case SP::Absorber: set(295, 1); break;
      case SP::Wheel: set(105, 1); break;
      case SP::Hub: {
        // Front corners are 0 and 1, so a front hub gets difficulty 3 and a rear one 2, at the
        // same base price of 150. The corner is checked for hubs only, as no other price here
        // depends on it.
        auto l = static_cast<int32_t>(location);
        if (l < 0 || l > 3) throw engine::ArgumentOutOfRange("location", l);
        set(150, l <= 1 ? 3 : 2);
        break;
      }
      case SP::Arm: set(85, 2); break;
      case SP::BeamAxle: set(380, 2); break;
      case SP::Caliper: set(50, 2); break;
      // These kinds have no price of their own and keep the supplied base price and difficulty.
      case SP::Other:
      case SP::Wider:
      case SP::NumberOfSuspensionPartTypes: break;
      default: throw engine::ArgumentOutOfRange("suspensionparttype", static_cast<int32_t>(suspensionparttype));
    }
  }
}

// Needs SetBasePrice to have run. Body parts leave at once with their supplied prices.
void CarPart::SetPrice() {
  if (parttype == PartType::BodyPart) return;
  // The type string doubles as the name of the car model whose multiplier applies.
  const std::string& fits = parttype == PartType::EnginePart ? EngineType : SuspensionType;
  ParametersKeeper* car = nullptr;
  CarModelSource* source = CarModelSource::Of(world());
  // A missing source, a missing container and an unknown name all end with no car and share the
  // branch below.
  if (engine::SceneObject* models = source ? source->CarModels() : nullptr) car = FindCarModel(*models, fits);
  if (!car) {
    // A part for a car model that does not exist: keep the supplied price so the rest of the
    // game goes on, and say which part it is.
    engine::Log::Errorf("Part '{}' fits car model \"{}\", which is not among the cars; its price stays {}",
                        gameObject().Path(), fits, Price);
    // The work price and full price stay as they were too, not just Price.
    return;
  }
  // Price is worked out from the base price and never from its old value, so calling this again
  // does not compound the multiplier. The cast drops the fraction: a base of 150 with a multiplier
  // of 1.5 gives 225.
  Price = static_cast<int32_t>(static_cast<float>(_basePrice) * car->Multiplier());
  // Whole-number division after the product: difficulty 3 and price 225 give 675 / 10 = 67, and so
  // a full price of 292. Dividing first would lose more.
  _workPrice = _difficulty * Price / 10;
  _fullPrice = Price + _workPrice;
}

}  // namespace wrenchly
