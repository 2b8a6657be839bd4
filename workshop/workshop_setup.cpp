// Starting the workshop, bringing a car onto the lift and hanging every part at its anchor.
#include <algorithm>

#include "core/game_manager.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

using SP = CarPart::SuspensionPartType;
using EP = CarPart::EnginePartType;

namespace {

std::vector<engine::Ref<CarPart>> Refs(const std::vector<CarPart*>& parts) {
  return {parts.begin(), parts.end()};
}

// Looks at direct children alone and returns the first with that name, or null.
engine::SceneObject* ChildNamed(engine::SceneObject& o, std::string_view name) {
  for (engine::Transform* t : o.transform().children())
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

// The stored pose is local, so it means something only under the right parent. Callers attach the
// part first and apply the pose second.
void ApplyDefaultPose(CarPart& part) {
  part.transform().SetLocalPosition(part.DefLocalPos);
  part.transform().SetLocalEulerAngles(part.defRot);
}

void ReparentKeepingWorld(engine::SceneObject& o, engine::SceneObject* parent) {
  o.transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

}  // namespace

// Start calls this while the parts still have their initial pose. ApplyDefaultPose and the end of
// a closing turn both return to these values, so capturing after a part has moved would make the
// moved pose its default.
void CarConstructorCore::CaptureDefaultPose(CarPart& part) {
  part.defRot = part.transform().localEulerAngles();
  part.defWorldRot = part.transform().rotation();
  part.DefLocalPos = part.transform().localPosition();
}

void CarConstructorCore::ResetIndexes() {
  bodyparttypeindex.assign(kBodyKinds, false);
  suspensiontypeindex.assign(kSuspensionKinds, {false, false, false, false});
  engineparttypeindex.assign(kEngineKinds, false);
}

void CarConstructorCore::Start() {
  CheckMainVariables();
  // Past this point PreviewPartDummy, CarsContainer and ShopGO are used without further checks.
  if (!AreNecessaryVarsAssigned) return;
  PartsInShop = Refs(ShopGO->GetComponentsInChildren<CarPart>(true));
  for (const auto& ref : PartsInShop) {
    CarPart* p = ref.Get();
    CaptureDefaultPose(*p);
    p->gameObject().SetActive(false);
  }
  for (CarPart* p : CarsContainer->GetComponentsInChildren<CarPart>(true)) CaptureDefaultPose(*p);
  EngineShow = BodyShow = SuspensionShow = true;
  ConstructionModeInitialized = false;
  // A camera controller on this same object replaces the assigned one; without it the assigned one
  // stays.
  if (auto* cam = GetComponent<CamControl>()) CameraController = cam;
  PreviewPartDummyDefPos = PreviewPartDummy->transform().position();
  ResetIndexes();
  DeactiveateCars();
}

void CarConstructorCore::CheckMainVariables() {
  AreNecessaryVarsAssigned = true;
  // Keeps going after a failure, so one start logs each missing reference and not just the first.
  auto require = [&](bool present, const char* line) {
    if (present) return;
    engine::Log::Error(line);
    AreNecessaryVarsAssigned = false;
  };
  require(static_cast<bool>(PreviewCamera), "Assign preview camera to CarConstructionCore");
  require(static_cast<bool>(PreviewPartDummy), "Assign preview part dummy to CarConstructionCore");
  require(static_cast<bool>(CarsContainer), "Assign cars container gameobject to CarConstructionCore");
  require(static_cast<bool>(ShopGO), "Assign shop gameobject to CarConstructionCore");
  require(static_cast<bool>(GarageGO), "Assign garage gameobject to CarConstructionCore");
  if (!AreNecessaryVarsAssigned)
    engine::Log::Error("The CarConstructionCore script is not configured correctly and doesn't work");
}

void CarConstructorCore::DeactiveateCars() {
  if (CarsContainer)
    for (ParametersKeeper* car : CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
      car->gameObject().SetActive(false);
  Car = nullptr;
}

// The car is looked up among those in the container, so a pointer to a car from elsewhere changes
// nothing.
void CarConstructorCore::SelectCar(ParametersKeeper* car) {
  if (!CarsContainer || !car) return;
  for (ParametersKeeper* candidate : CarsContainer->GetComponentsInChildren<ParametersKeeper>(true)) {
    if (candidate != car) continue;
    // Comes before DeactiveateCars, which clears Car.
    if (ParametersKeeper* previous = ParamsKeeper()) previous->WheelsTouchedGround = false;
    DeactiveateCars();
    car->gameObject().SetActive(true);
    // Car has to be set before ConstructionModeInitialize, which works from it and returns at once
    // when it is null.
    Car = &car->gameObject();
    ChooseCar = false;
    ConstructionModeInitialize();
    return;
  }
}

// Prepares the car held in Car for work. The order matters towards the end: the car is moved to
// its spot first and its parts are hung afterwards, because several of them copy world positions
// from dummies.
void CarConstructorCore::ConstructionModeInitialize() {
  engine::SceneObject* car = Car.Get();
  if (!car) return;
  carparts = Refs(car->GetComponentsInChildren<CarPart>(true));
  if (auto* b = ChildNamed(*car, "Body")) Body = b;
  if (auto* s = ChildNamed(*car, "Suspension")) Suspension = s;
  if (auto* e = ChildNamed(*car, "Engine")) Engine = e;
  AnimCarParts = car->GetComponent<AnimatedCarParts>();
  _paramsKeeper = car->GetComponent<ParametersKeeper>();
  car_rigidbody = car->GetComponent<engine::Rigidbody>();
  CheckAll();
  RecalculateMass();
  CheckSameTypePart();
  MoveInactivePartsToGarage();
  CreateList();
  if (auto* body = car_rigidbody.Get()) {
    // Freezing and releasing stops whatever motion the car had before it came onto the lift.
    body->constraints = engine::FreezeAll;
    body->constraints = engine::FreezeNone;
    body->velocity = {};
  }
  CloseOpenedParts();
  for (const auto& ref : carparts)
    if (CarPart* p = ref.Get(); p && p->unMountable) AddMC(&p->gameObject());
  if (auto* point = GaragePoint.Get()) {
    car->transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
  } else {
    car->transform().SetPositionAndRotation({}, engine::Quaternion::Identity());
    engine::Log::Warning("Garage point transform of car construction core script is not assigned! Car set to (0,0,0).");
  }
  if (CameraController)
    ChangeCamera(CamType::BodyCam);
  else
    engine::Log::Error("Camera controller is not assigned to main camera!");
  ConstructionModeInitialized = true;
  // Null stands for the car in work.
  PutPartsAtTheirPlaces(nullptr);
  if (ParametersKeeper* record = ParamsKeeper()) record->Engine.IsEngineWorking = false;
  // Deferred, and it copies the world poses of the car's parts, so those have to be hung by then.
  Invoke(&CarConstructorCore::PutShopPartsAtTheirPlaces, 2.0f);
}

// Rebuilds carparts as well as the sum, so a caller that holds an iterator into the list would
// lose it. Parts of 300 and 80 that have havingmass set, and one of 20 that does not, give 380.
void CarConstructorCore::RecalculateMass() {
  car_mass = 0;
  carparts.clear();
  if (engine::SceneObject* car = Car.Get()) carparts = Refs(car->GetComponentsInChildren<CarPart>(false));
  for (const auto& ref : carparts)
    if (CarPart* p = ref.Get(); p && p->havingmass && p->gameObject().activeSelf()) car_mass += p->mass;
  if (auto* body = car_rigidbody.Get()) body->mass = static_cast<float>(car_mass);
}

void CarConstructorCore::MoveInactivePartsToGarage() {
  for (const auto& ref : carparts)
    if (CarPart* p = ref.Get(); p && !p->gameObject().activeSelf()) ReparentKeepingWorld(p->gameObject(), GarageGO.Get());
}

// Attaches the parts to their anchors, corner by corner and around the engine. A part whose anchor
// is absent is mostly left where it is. Reparenting keeps the world pose, so each case then sets
// the pose it wants, either the stored local one or that of a dummy.
void CarConstructorCore::PutPartsAtTheirPlaces(ParametersKeeper* car) {
  engine::SceneObject* carObject = car ? &car->gameObject() : Car.Get();
  if (!carObject) return;
  if (!car) car = carObject->GetComponent<ParametersKeeper>();
  if (!car) return;
  carparts = Refs(carObject->GetComponentsInChildren<CarPart>(true));
  _paramsKeeper = car;
  // Done for all wheels before any part is placed, because the wheel case below reads WiderOffset
  // whichever order the parts come in. A corner without a wider gets 0.
  for (aWheel& w : car->Wheels) {
    CarPart* wider = GetCarPart(w.Wider.Get());
    w.WiderOffset = wider ? static_cast<float>(wider->WiderOffset) : 0.0f;
  }
  for (const auto& ref : carparts) {
    CarPart* part = ref.Get();
    if (!part) continue;
    engine::SceneObject& o = part->gameObject();
    tempWheel = CornerOf(car, *part);
    aWheel* corner = tempWheel;
    switch (part->parttype) {
      case CarPart::PartType::SuspensionPart: {
        // Handled ahead of the corner test, since the beam axle hangs on a dummy of the car and
        // needs no corner.
        if (part->suspensionparttype == SP::BeamAxle) {
          if (auto* dummy = car->BeamAxleDummy.Get()) {
            ReparentKeepingWorld(o, dummy);
            ApplyDefaultPose(*part);
          }
          break;
        }
        if (!corner) break;
        // Read again for each part, so once a hub has been placed, later parts of that corner
        // attach to it.
        engine::SceneObject* hub = corner->Hub.Get();
        switch (part->suspensionparttype) {
          case SP::Hub:
            if (auto* dummy = corner->HubDummy.Get()) {
              ReparentKeepingWorld(o, Suspension.Get());
              o.transform().SetPositionAndRotation(dummy->transform().position(), dummy->transform().rotation());
            }
            corner->Hub = &o;
            break;
          case SP::Absorber:
          case SP::Caliper:
          case SP::BrakeDisk:
            // A part whose hub is not on the car stays where it is rather than leave the car.
            if (hub) {
              ReparentKeepingWorld(o, hub);
              ApplyDefaultPose(*part);
            }
            break;
          case SP::Wider:
            if (auto* disk = corner->BrakeDisk.Get()) {
              ReparentKeepingWorld(o, disk);
              ApplyDefaultPose(*part);
            }
            break;
          case SP::Wheel: {
            engine::SceneObject* disk = corner->BrakeDisk.Get();
            if (disk) {
              ReparentKeepingWorld(o, disk);
              o.transform().SetPosition(disk->transform().position());
            }
            engine::Vector3 local = o.transform().localPosition();
            // The wider's offset counts in hundredths: a wheel offset of 0.05 and a wider of 3
            // give 0.05 + 0.03 = 0.08. The wheel was just put at the disk's position, so this
            // moves it sideways from there; without a disk, its y and z stay as they were.
            local.x = part->WheelColliderOffset + corner->WiderOffset / 100.0f;
            o.transform().SetLocalPosition(local);
            if (disk) o.transform().SetRotation(disk->transform().rotation());
            break;
          }
          case SP::Arm: {
            engine::SceneObject* armDummy = corner->ArmDummy.Get();
            if (!hub || !armDummy) break;
            ReparentKeepingWorld(o, hub);
            // The hub gives the arm its stored pose, and then the height comes from the dummy: an
            // arm at y 0.30 with the dummy at 0.35 ends at 0.35, with x and z unchanged.
            ApplyDefaultPose(*part);
            engine::Vector3 p = o.transform().position();
            o.transform().SetPosition({p.x, armDummy->transform().position().y, p.z});
            // The dummy goes back to its default rotation before the arm is attached. If it were
            // turned back afterwards, it would swing the arm out of place.
            armDummy->transform().SetLocalRotation(corner->ArmDummyDefRot);
            ReparentKeepingWorld(o, armDummy);
            break;
          }
          default: break;
        }
        break;
      }
      case CarPart::PartType::BodyPart:
        if (part->bodyparttype == CarPart::BodyPartType::SteeringWheel)
          if (auto* dummy = car->Body.SteeringWheelDummy.Get()) {
            ReparentKeepingWorld(o, dummy);
            ApplyDefaultPose(*part);
          }
        break;
      case CarPart::PartType::EnginePart: {
        EngineRecord& e = car->Engine;
        // The shaft takes its stored pose under the engine block, then the dummy is reset and
        // moved to the shaft's position, and last the shaft is attached to it. The dummy thus
        // turns about the shaft's own origin. Attaching first would drag the shaft along when the
        // dummy moves.
        auto driveshaft = [&](engine::SceneObject* dummy, engine::Vector3 dummyDefRot) {
          engine::SceneObject* block = e.EngineBlock.Get();
          if (!dummy || !block) return;
          ReparentKeepingWorld(o, block);
          ApplyDefaultPose(*part);
          dummy->transform().SetLocalEulerAngles(dummyDefRot);
          dummy->transform().SetPosition(o.transform().position());
          ReparentKeepingWorld(o, dummy);
        };
        switch (part->engineparttype) {
          case EP::DriveshaftL: driveshaft(e.DriveshaftLDummy.Get(), e.DriveshaftLDummyDefRot); break;
          case EP::DriveshaftR: driveshaft(e.DriveshaftRDummy.Get(), e.DriveshaftRDummyDefRot); break;
          case EP::DriveshaftRWD: driveshaft(e.DriveshaftRWDDummy.Get(), e.DriveshaftRWDDummyDefRot); break;
          case EP::EngineBlock:
            // Attached under the Engine root, but posed from the dummy's world position and
            // rotation.
            if (auto* dummy = e.EngineDummy.Get()) {
              ReparentKeepingWorld(o, Engine.Get());
              o.transform().SetPositionAndRotation(dummy->transform().position(), dummy->transform().rotation());
            }
            break;
          default: break;
        }
        break;
      }
    }
  }
}

void CarConstructorCore::PutShopPartsAtTheirPlaces() {
  ParametersKeeper* car = ParamsKeeper();
  engine::SceneObject* carObject = Car.Get();
  // The call is delayed, so the car is checked again here.
  if (!car || !carObject || !ShopGO) return;
  const std::string& name = car->CarName;
  std::vector<CarPart*> onCar = carObject->GetComponentsInChildren<CarPart>(true);
  for (CarPart* candidate : ShopGO->GetComponentsInChildren<CarPart>(true)) {
    // One matching type name is enough; templates made for other cars keep their pose.
    if (candidate->BodyType != name && candidate->SuspensionType != name && candidate->EngineType != name) continue;
    for (CarPart* p : onCar)
      if (SameFamilyKind(*candidate, *p))
        candidate->transform().SetPositionAndRotation(p->transform().position(), p->transform().rotation());
  }
}

}  // namespace wrenchly
