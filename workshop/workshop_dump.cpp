// The workshop's sections of the state dump: every car model, the shop templates, and the car
// on the lift with the loose parts, so a script can follow every mount and unmount.
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "engine/core/state_dump.h"
#include "workshop/car_constructor_core.h"
#include "workshop/workshop_queue.h"
#include "workshop/workshop_scene.h"

namespace wrenchly {

using engine::Json;

namespace {

// A part carries a kind field for each of the three families, and parttype decides which one
// counts.
std::string KindName(const CarPart& p) {
  switch (p.parttype) {
    case CarPart::PartType::BodyPart: return engine::EnumToString(p.bodyparttype);
    case CarPart::PartType::SuspensionPart: return engine::EnumToString(p.suspensionparttype);
    case CarPart::PartType::EnginePart: return engine::EnumToString(p.engineparttype);
  }
  // Reached only when parttype holds none of the listed values; the kind is then an empty string.
  return {};
}

Json Triple(engine::Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// The one description of a part shared by the cars, shop and workshop sections, so a key changed
// here changes in all three.
Json PartJson(CarPart& p) {
  // References that no longer lead to an object are left out, so this list can be shorter than
  // DependsOn.
  Json deps = Json::array();
  for (const auto& ref : p.DependsOn)
    if (engine::SceneObject* o = ref.Get()) deps.push_back(o->name());
  Json j = {{"name", p.gameObject().name()},
            {"family", engine::EnumToString(p.parttype)},
            {"kind", KindName(p)},
            {"location", engine::EnumToString(p.location)},
            {"node", engine::EnumToString(p.NodeType())},
            {"active", p.gameObject().activeSelf()},
            {"fake", p.IsFake()},
            {"broken", p.IsBroken()},
            {"condition", p.Condition()},
            {"basePrice", p.BasePrice()},
            {"price", p.Price},
            {"workPrice", p.WorkPrice()},
            {"difficulty", p.Difficulty()},
            {"symptom", p.BreakingDescription()},
            {"unMountable", p.unMountable},
            {"openable", p.openable},
            {"paintable", p.paintable},
            {"dependent", p.Dependent},
            {"dependsOnAll", p.DependsOnAll},
            {"dependsOn", deps},
            // Where the part is in the world, so a script can see it sit at its place.
            {"position", Triple(p.transform().position())},
            {"rotation", Triple(p.transform().eulerAngles())}};
  // The key is missing altogether for other parts, rather than null.
  if (p.parttype == CarPart::PartType::EnginePart && p.engineparttype == CarPart::EnginePartType::EngineBlock)
    j["drive"] = engine::EnumToString(p.DriveType);
  return j;
}

// Passing true takes in inactive parts as well, which is why each entry carries its own "active"
// flag.
Json PartsUnder(const engine::SceneObject& root) {
  Json out = Json::array();
  for (CarPart* p : root.GetComponentsInChildren<CarPart>(true)) out.push_back(PartJson(*p));
  return out;
}

// Null when there is no GameManager or it has no core; the callers test for it and fall back to an
// empty array or null.
CarConstructorCore* Core(engine::World& w) {
  GameManager* gm = GameManager::Instance(w);
  return gm ? gm->ConstructorCore() : nullptr;
}

Json Cars(engine::World& w) {
  Json out = Json::array();
  CarConstructorCore* core = Core(w);
  if (!core || !core->CarsContainer) return out;
  // Inactive cars are listed too, with "active" telling them apart from the ones in use.
  for (ParametersKeeper* car : core->CarsContainer->GetComponentsInChildren<ParametersKeeper>(true)) {
    // A copy is any record after the first of its name: orders and parking places work on copies.
    bool clone = FindCarModel(*core->CarsContainer, car->CarName) != car;
    out.push_back({{"carName", car->CarName},
                   {"showedName", car->ShowedName},
                   {"tier", car->Tier()},
                   {"basePrice", car->BasePrice()},
                   {"multiplier", car->Multiplier()},
                   {"clone", clone},
                   {"active", car->gameObject().activeSelf()},
                   {"parts", PartsUnder(car->gameObject())}});
  }
  return out;
}

// Without a core the whole section is null. With a core but no car, only "car" is null, and the
// loose parts, the queue and the tip are still reported.
Json Workshop(engine::World& w) {
  CarConstructorCore* core = Core(w);
  if (!core) return nullptr;
  Json car = nullptr;
  ParametersKeeper* record = core->ParamsKeeper();
  // Both are needed: the names come from the record, while the parts are collected under the car
  // object itself.
  if (core->Car && record)
    car = {{"carName", record->CarName}, {"showedName", record->ShowedName}, {"parts", PartsUnder(*core->Car)}};
  Json loose = Json::array();
  // References to parts destroyed since they were listed are skipped. A placeholder in the list
  // can be told from a real part by its "fake" flag.
  for (const auto& ref : core->InactiveCarParts())
    if (CarPart* p = ref.Get()) loose.push_back(PartJson(*p));
  Json queue = Json::array();
  // With no WorkshopQueue in the world the queue stays an empty array, the same as when nothing is
  // waiting.
  if (WorkshopQueue* q = WorkshopQueue::Of(w))
    for (const std::string& name : q->QueuedNames()) queue.push_back(name);
  // The tip's text is reported whatever ShowTipText says, so a script has to look at "shown"
  // before it takes the text as being on screen.
  return {{"car", car},
          {"loose", loose},
          {"queue", queue},
          {"engineOk", core->isEngineOk},
          {"suspensionOk", core->isSuspensionOk},
          {"tip", {{"text", core->TextToShow}, {"shown", core->ShowTipText}}}};
}

}  // namespace

// Makes the three sections known to the state dump; until it has run, none of them is registered
// from here.
void RegisterWorkshopDump() {
  engine::StateDump::Register("cars", Cars);
  engine::StateDump::Register("shop", [](engine::World& w) {
    CarConstructorCore* core = Core(w);
    // A missing core or shop gives an empty array here, unlike the workshop section's null, so a
    // script can loop over the result without a check.
    return core && core->ShopGO ? PartsUnder(*core->ShopGO) : Json::array();
  });
  engine::StateDump::Register("workshop", Workshop);
}

}  // namespace wrenchly
