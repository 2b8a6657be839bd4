// Whether the car in work has a complete engine and suspension, filling the car record's slots
// on the way; pre-filling a car that is not on the lift yet; showing the missing parts.
#include "workshop/car_constructor_core.h"

namespace wrenchly {

using PT = CarPart::PartType;
using SP = CarPart::SuspensionPartType;
using EP = CarPart::EnginePartType;
using Slot = SlotRef EngineRecord::*;

namespace {

// The engine slots the checks fill, in the order they are emptied of hidden parts.
struct EngineSlot {
  EP kind;
  // A pointer to a member, not to a slot of one particular car, so the same table serves any
  // EngineRecord.
  Slot slot;
};
constexpr EngineSlot kEngineSlots[] = {
    {EP::GearBox, &EngineRecord::GearBox},
    {EP::EngineBlock, &EngineRecord::EngineBlock},
    {EP::Camshaft, &EngineRecord::Camshaft},
    {EP::Carburetor, &EngineRecord::Carburetor},
    {EP::Crankshaft, &EngineRecord::Crankshaft},
    {EP::CylinderHead, &EngineRecord::CylinderHead},
    {EP::CylinderHeadCover, &EngineRecord::CylinderHeadCover},
    {EP::IntakeManifold, &EngineRecord::IntakeManifold},
    {EP::OilPan, &EngineRecord::OilPan},
    {EP::Pistons, &EngineRecord::Pistons},
    {EP::IgnitionSystem, &EngineRecord::IgnitionSystem},
    {EP::TimingBelt, &EngineRecord::TimingBelt},
    {EP::CamshaftBearingBridge, &EngineRecord::CamshaftBearingBridge},
    {EP::AirFilter, &EngineRecord::AirFilter},
    {EP::ExhaustHighway, &EngineRecord::ExhaustHighway},
};

// The engine slots a running engine cannot do without (the bearing bridge is decided apart).
constexpr Slot kRequiredEngineSlots[] = {
    &EngineRecord::Camshaft,       &EngineRecord::Carburetor, &EngineRecord::Crankshaft,
    &EngineRecord::CylinderHead,   &EngineRecord::CylinderHeadCover, &EngineRecord::GearBox,
    &EngineRecord::IntakeManifold, &EngineRecord::OilPan,     &EngineRecord::Pistons,
    &EngineRecord::IgnitionSystem, &EngineRecord::TimingBelt, &EngineRecord::AirFilter,
    &EngineRecord::ExhaustHighway,
};

// Null for a kind that is not in the table; callers must test it before writing.
SlotRef* EngineSlotFor(EngineRecord& e, EP kind) {
  for (const auto& s : kEngineSlots)
    if (s.kind == kind) return &(e.*s.slot);
  return nullptr;
}

// Null for kinds that do not belong to one corner. The beam axle is such a kind: the callers store
// it on the car record itself.
SlotRef* WheelSlotFor(aWheel& w, SP kind) {
  switch (kind) {
    case SP::Absorber: return &w.Absorber;
    case SP::BrakeDisk: return &w.BrakeDisk;
    case SP::Arm: return &w.Arm;
    case SP::Hub: return &w.Hub;
    case SP::Wider: return &w.Wider;
    case SP::Wheel: return &w.Wheel;
    case SP::Caliper: return &w.Caliper;
    default: return nullptr;
  }
}

// Looks at the part's own active flag, not its parents', so a part under a hidden group still
// counts as fitted.
void EmptyIfHidden(SlotRef& slot) {
  if (engine::SceneObject* o = slot.Get(); o && !o->activeSelf()) slot = nullptr;
}

void EmptyHiddenWheelSlots(aWheel& w) {
  for (SlotRef* s : {&w.Absorber, &w.BrakeDisk, &w.Hub, &w.Wider, &w.Arm, &w.Wheel, &w.Caliper}) EmptyIfHidden(*s);
}

// Ignores anything but suspension parts. If a corner holds two parts of one kind, the one visited
// later takes the slot.
void FillWheelSlot(aWheel& w, CarPart& part) {
  if (part.parttype != PT::SuspensionPart) return;
  if (SlotRef* s = WheelSlotFor(w, part.suspensionparttype)) *s = &part.gameObject();
}

}  // namespace

// Rebuilds the shop list, the car's part list, the motor power and the engine slots from the
// scene, then decides isEngineOk from the slots. The order matters: slots are filled, then emptied
// of hidden parts, and only then judged.
void CarConstructorCore::checkEngine() {
  isEngineOk = true;
  if (ShopGO) {
    // Refreshed even when no car is set. MakePreviewPart indexes this list with PartIndex.
    PartsInShop.clear();
    for (CarPart* p : ShopGO->GetComponentsInChildren<CarPart>(true)) PartsInShop.emplace_back(p);
  }
  engine::SceneObject* car = Car.Get();
  ParametersKeeper* record = ParamsKeeper();
  if (!car || !record) return;
  carparts.clear();
  // Hidden parts are included here, unlike in the engine walk below, which visits active ones
  // only.
  for (CarPart* p : car->GetComponentsInChildren<CarPart>(true)) carparts.emplace_back(p);
  engine::SceneObject* engineRoot = nullptr;
  // Only direct children of the car are searched, and the first one named exactly "Engine" is
  // used; renaming that object in a car model would end the check here.
  for (engine::Transform* t : car->transform().children())
    if (t->gameObject().name() == "Engine") {
      engineRoot = &t->gameObject();
      break;
    }
  if (!engineRoot) return;
  Engine = engineRoot;
  EngineRecord& e = record->Engine;
  // Power is summed from zero on each check: parts adding 80 and 20 give 100 however often the
  // check runs. The spinning list is emptied for the same reason.
  e.MotorPower = 0;
  AnimatedCarParts* animated = car->GetComponent<AnimatedCarParts>();
  if (animated) animated->SpinningParts.clear();
  for (CarPart* p : engineRoot->GetComponentsInChildren<CarPart>(false)) {
    if (animated && p->spinning) animated->SpinningParts.emplace_back(p);
    if (p->AddPower && p->gameObject().activeInHierarchy()) e.MotorPower += static_cast<float>(p->AddingPower);
    if (p->parttype != PT::EnginePart) continue;
    if (SlotRef* slot = EngineSlotFor(e, p->engineparttype)) *slot = &p->gameObject();
  }
  // The walk above never visits a hidden part, so a part hidden since the last check would still
  // sit in its old slot. Emptying those slots makes the test below see it as missing.
  for (const auto& s : kEngineSlots) EmptyIfHidden(e.*s.slot);
  CarPart* block = GetCarPart(e.EngineBlock.Get());
  if (block) {
    for (aWheel& w : record->Wheels) {
      bool front = w.wheelLocation == WheelLocation::FL || w.wheelLocation == WheelLocation::FR;
      // AWD drives all wheels. Otherwise the comparison pairs FWD with the front: FWD gives true
      // == true at FL, while RWD gives false == false at the rear wheels and no match at the
      // front.
      if (block->DriveType == CarPart::Drive::AWD || (block->DriveType == CarPart::Drive::FWD) == front)
        w.motor = true;
    }
  }
  for (Slot s : kRequiredEngineSlots)
    if (!(e.*s)) isEngineOk = false;
  // The bearing bridge may be missing without failing the engine when the block is rear-wheel
  // drive.
  if (!e.CamshaftBearingBridge && block && block->DriveType != CarPart::Drive::RWD) isEngineOk = false;
}

// Fills each corner's slots from the car's active parts, passes the absorber's values to the wheel
// collider, then decides isSuspensionOk once the whole car has been walked. The verdict cannot be
// given inside the walk, since a corner's parts arrive one at a time.
void CarConstructorCore::checkSuspension() {
  isSuspensionOk = true;
  engine::SceneObject* car = Car.Get();
  ParametersKeeper* record = ParamsKeeper();
  if (!car || !record) return;
  for (CarPart* p : car->GetComponentsInChildren<CarPart>(false)) {
    tempWheel = nullptr;
    tempWheel = CornerOf(record, *p);
    if (aWheel* w = tempWheel) {
      FillWheelSlot(*w, *p);
      if (CarPart* absorber = GetCarPart(w->Absorber.Get()))
        if (auto* wc = w->WheelCollider.Get()) {
          // The collider takes its spring and damper from the fitted absorber, so swapping
          // absorbers changes the ride only after this check has run again.
          wc->suspensionSpring.spring = static_cast<float>(absorber->SpringRate);
          wc->suspensionSpring.damper = static_cast<float>(absorber->AbsorberDamping);
          wc->suspensionSpring.targetPosition = 0.5f;
        }
      EmptyHiddenWheelSlots(*w);
    }
    if (p->parttype == PT::SuspensionPart && p->suspensionparttype == SP::BeamAxle) record->BeamAxle = &p->gameObject();
  }
  for (aWheel& w : record->Wheels) {
    bool front = w.wheelLocation == WheelLocation::FL || w.wheelLocation == WheelLocation::FR;
    // One incomplete corner fails the whole car. The arm is demanded at the front only, and a
    // missing caliper or Wider does not fail the check.
    if (!w.Absorber || !w.Hub || !w.Wheel || !w.BrakeDisk || (!w.Arm && front)) isSuspensionOk = false;
  }
  // The walk visits active parts only, so an axle hidden since an earlier check is dropped here
  // before the test.
  EmptyIfHidden(record->BeamAxle);
  if (!record->BeamAxle) isSuspensionOk = false;
}

// Fills the slots of the given car, not of the one in work, and gives no verdict on completeness.
// The car's object is left inactive whatever state it came in.
void CarConstructorCore::PreBuildCar(ParametersKeeper* car) {
  if (!car) return;
  engine::SceneObject& o = car->gameObject();
  o.SetActive(true);
  for (CarPart* p : o.GetComponentsInChildren<CarPart>(true)) {
    if (p->parttype == PT::EnginePart)
      if (SlotRef* slot = EngineSlotFor(car->Engine, p->engineparttype)) *slot = &p->gameObject();
    if (aWheel* w = CornerOf(car, *p)) tempWheel = w;
    if (aWheel* w = tempWheel) {
      FillWheelSlot(*w, *p);
      // The walk includes hidden parts, so FillWheelSlot may just have stored one; this takes it
      // out again.
      EmptyHiddenWheelSlots(*w);
    }
    if (p->parttype == PT::SuspensionPart && p->suspensionparttype == SP::BeamAxle) car->BeamAxle = &p->gameObject();
  }
  o.SetActive(false);
}

// With true, shows in blue the placeholders that could be mounted on the car in work; with false,
// hides them and gives back their colours. Real loose parts are skipped by the IsFake test.
void CarConstructorCore::ShowMissingParts(bool b) {
  ParametersKeeper* car = ParamsKeeper();
  if (!Car || !car) return;
  // The loop walks a copy, so it stays valid even if _inactiveCarParts changes while the checks
  // run.
  std::vector<engine::Ref<CarPart>> loose = _inactiveCarParts;
  _quietMountChecks = true;
  // Lowers the quiet flag on every way out of the method; left raised, it would affect later mount
  // checks that are meant to be heard.
  struct Loud {
    bool& quiet;
    ~Loud() { quiet = false; }
  } loud{_quietMountChecks};
  for (const auto& ref : loose) {
    CarPart* p = ref.Get();
    if (!p || !p->IsFake()) continue;
    // Another car's empty places are not this car's, even on a car of the same model.
    if (!p->TakenOffCar.GetHandle().IsNull() && p->TakenOffCar != Car.Get()) {
      p->gameObject().SetActive(false);
      continue;
    }
    // The part's group must be switched on and its model must equal the car's name. Suspension and
    // engine placeholders are also put to CheckOnSameParts; body parts are not.
    bool qualifies = false;
    switch (p->parttype) {
      case PT::BodyPart: qualifies = BodyShow && p->BodyType == car->CarName; break;
      case PT::SuspensionPart:
        qualifies = SuspensionShow && p->SuspensionType == car->CarName && !CheckOnSameParts(p, b);
        break;
      case PT::EnginePart: qualifies = EngineShow && p->EngineType == car->CarName && !CheckOnSameParts(p, b); break;
    }
    if (!qualifies || !CheckOnMount(p, false)) continue;
    // A kinematic body is not moved by physics, so the car stays put while placeholders are shown
    // and is released when they are hidden.
    if (auto* body = car_rigidbody.Get()) body->isKinematic = b;
    p->gameObject().SetActive(b);
    if (auto* renderer = p->GetComponent<engine::MeshRenderer>()) {
      const auto& colors = p->DefaultMaterialsColors();
      // A material without a saved colour falls back to white: with three materials and two saved
      // colours, the third turns white.
      for (size_t i = 0; i < renderer->materials.size(); ++i)
        renderer->materials[i].SetColor("_Color", b ? engine::Color::Blue()
                                                    : (i < colors.size() ? colors[i] : engine::Color::White()));
    }
  }
}

}  // namespace wrenchly
