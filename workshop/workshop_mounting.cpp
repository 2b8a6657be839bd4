// Taking parts off and putting them on: the rules, the placeholders an unmounted part leaves,
// and the record of which kinds are on the car.
#include <algorithm>

#include "core/game_manager.h"
#include "workshop/car_constructor_core.h"
#include "workshop/tip_text.h"

namespace wrenchly {

using PT = CarPart::PartType;
using SP = CarPart::SuspensionPartType;
using EP = CarPart::EnginePartType;


// The entry's family picks which fields are compared. Location counts for suspension only: an
// entry for the FL corner is not met by the same kind of part at FR, whereas body and engine parts
// match on type and kind alone.
bool CarConstructorCore::CheckDetailsType(const DependsOnPart& entry, const CarPart& carPart) {
  switch (entry.parttype) {
    case PT::BodyPart: return entry.BodyType == carPart.BodyType && entry.bodyparttype == carPart.bodyparttype;
    case PT::SuspensionPart:
      return entry.SuspensionType == carPart.SuspensionType && entry.suspensionparttype == carPart.suspensionparttype &&
             entry.location == carPart.location;
    case PT::EnginePart: return entry.EngineType == carPart.EngineType && entry.engineparttype == carPart.engineparttype;
  }
  return false;
}

// Answers whether the part may come off, and leaves RootGO set to the group of its family.
// WithSound decides more than the sound: a call with false skips the question of what sits on the
// part, while the engine block rule below holds either way.
bool CarConstructorCore::CheckOnUnmount(CarPart* GO, bool WithSound, bool /*ChangePartTypeIndex*/) {
  if (!GO) return false;
  RootGO = GroupRootOf(*GO);
  if (WithSound) {
    std::vector<CarPart*> onTop = PartsSittingOn(*GO);
    if (!onTop.empty()) {
      const std::string& name = onTop.front()->showedname;
      // The box grows by 12 for each character on top of a fixed 192, so a name of five characters
      // gives 12 * 5 + 192 = 252.
      ShowTip("Unmount " + name + " first!", 3, 24, 12 * TipTextLength(name) + 192);
      PlayErrorSound();
      return false;
    }
  }
  if (GO->parttype == PT::EnginePart && GO->engineparttype == EP::EngineBlock) {
    ParametersKeeper* car = ParamsKeeper();
    engine::SceneObject* block = car ? car->Engine.EngineBlock.Get() : nullptr;
    // Counts all direct children of the block, not just CarParts: one child still lets it come
    // off, two or more refuse it.
    if (block && block->transform().childCount() >= 2) {
      ShowTip("Unmount all engine parts before unmounting engine block!", 3, 24, 696);
      PlayErrorSound();
      return false;
    }
  }
  return true;
}

// The direction matters: true when `part` lists `other` among the parts it depends on. One
// matching entry is enough, whatever DependsOnAll says.
bool CarConstructorCore::NeedsPart(const CarPart& part, const CarPart& other) {
  return std::any_of(part.DependsOnParts.begin(), part.DependsOnParts.end(),
                     [&](const DependsOnPart& entry) { return CheckDetailsType(entry, other); });
}

// Finds dependants by asking every active part of the same group whether it needs this one, as a
// part does not itself record what rests on it.
std::vector<CarPart*> CarConstructorCore::PartsSittingOn(const CarPart& part) const {
  std::vector<CarPart*> onTop;
  for (CarPart* p : ActivePartsUnder(GroupRootOf(part)))
    if (NeedsPart(*p, part)) onTop.push_back(p);
  return onTop;
}

// Puts two questions: are the parts it depends on present, and is its place still free. MountPart
// does not call this, so a caller that wants the dependencies respected has to ask first.
bool CarConstructorCore::CheckOnMount(CarPart* GO, bool /*WithSound*/) {
  if (!GO) return false;
  RootGO = GroupRootOf(*GO);
  const auto& entries = GO->DependsOnParts;
  // One flag per entry, used when DependsOnAll is set; otherwise a single match for any entry is
  // enough and anyFound records it.
  std::vector<bool> found(entries.size(), false);
  bool anyFound = false;
  std::vector<CarPart*> present = ActivePartsUnder(RootGO.Get());
  for (size_t k = 0; k < entries.size(); ++k) {
    for (CarPart* p : present) {
      bool describes = CheckDetailsType(entries[k], *p);
      if (entries[k].engineparttype == EP::Pistons && p->engineparttype == EP::Pistons)
        engine::Log::Debugf("GO: {} Part:  {}GO.DependsOnParts[i]:  {} CheckDetailsType: {}", GO->showedname,
                            p->gameObject().name(), entries[k].showedname, describes ? "True" : "False");
      if (!describes) continue;
      if (GO->DependsOnAll)
        found[k] = true;
      else
        anyFound = true;
    }
  }
  bool met = false;
  std::string names;
  if (GO->DependsOnAll) {
    // With no entries all_of is true, so a DependsOnAll part with an empty list counts as met. In
    // the other branch an empty list leaves the condition unmet, and only a part that is not
    // Dependent gets through.
    met = std::all_of(found.begin(), found.end(), [](bool b) { return b; });
    for (size_t k = 0; k < entries.size(); ++k)
      if (!found[k]) names += k + 1 < entries.size() ? entries[k].showedname + ", " : entries[k].showedname;
  } else {
    met = anyFound;
    // Two entries A and B read "A or B", since either one would do.
    for (size_t k = 0; k < entries.size(); ++k) names += (k ? " or " : "") + entries[k].showedname;
  }
  // A part under the car with the same showedname, active or not, refuses the mount. The refusal
  // is kept in `result` instead of returned at once, so the checks below still run.
  bool result = true;
  if (engine::SceneObject* car = Car.Get())
    for (CarPart* q : car->GetComponentsInChildren<CarPart>(true))
      if (q->showedname == GO->showedname) {
        RefuseMount(GO->showedname + " is already mounted on car!", 12 * TipTextLength(GO->showedname) + 336, true);
        result = false;
      }
  if (met || !GO->Dependent) {
    if (GO->parttype != PT::SuspensionPart) return result;
    // Catches a suspension part whose showedname differs but whose kind and corner are already
    // taken, which the comparison of names above lets pass.
    if (!OccupancyMarked(*GO)) return result;
    std::string where = engine::EnumToString(GO->location), kind = engine::EnumToString(GO->suspensionparttype);
    RefuseMount(where + " " + kind + " is already mounted on car!",
                12 * (TipTextLength(where) + TipTextLength(kind)) + 348, false);
    return false;
  }
  RefuseMount("Mount " + names + " first!", 12 * TipTextLength(names) + 156, true);
  return false;
}

void CarConstructorCore::RefuseMount(std::string text, int boxWidth, bool withSound) {
  // The pass that shows the placeholders asks the same question for every empty place; only
  // the player's own press is answered with a tip and the error sound.
  if (_quietMountChecks) return;
  ShowTip(std::move(text), 3, 24, boxWidth);
  if (withSound) PlayErrorSound();
}

// Works in two stages: first it looks for a parent without touching the part, then it attaches the
// part and brings everything that depends on the car's make-up up to date. A refusal in the first
// stage thus leaves the part as it was.
void CarConstructorCore::MountPart(CarPart* GO, bool WithSound) {
  if (!GO) return;
  engine::SceneObject& o = GO->gameObject();
  ParametersKeeper* car = ParamsKeeper();
  // Where the part goes; a part that has no free place on the car stays loose in the garage
  // instead of vanishing from the player's parts.
  engine::SceneObject* parent = nullptr;
  bool engineBlock = GO->parttype == PT::EnginePart && GO->engineparttype == EP::EngineBlock;
  if (GO->parttype != PT::EnginePart) {
    // The group of the part's own family: a check of another family since then must not send
    // the part into the wrong group.
    RootGO = GroupRootOf(*GO);
    // A suspension part needs its place unmarked, while a body part gets its group as parent even
    // if its kind is marked.
    if (!OccupancyMarked(*GO) || GO->parttype == PT::BodyPart) parent = RootGO.Get();
  } else if (!engineparttypeindex[static_cast<size_t>(GO->engineparttype)]) {
    if (engineBlock) {
      parent = Engine.Get();
    } else if (engineparttypeindex[static_cast<size_t>(EP::EngineBlock)] && car) {
      // Other engine parts hang from the block, so the block has to be on the car already and
      // share their EngineType; otherwise parent stays null and the mount is refused below.
      CarPart* block = GetCarPart(car->Engine.EngineBlock.Get());
      if (block && block->EngineType == GO->EngineType) parent = &block->gameObject();
    }
  }
  if (!parent || !car) {
    ShowTip(GO->showedname + " has no free place on this car!", 3, 24, 12 * TipTextLength(GO->showedname) + 324);
    PlayErrorSound();
    return;
  }
  o.SetActive(true);
  if (GO->parttype != PT::EnginePart) {
    o.transform().SetParent(&parent->transform(), true);
    if (GO->suspensionparttype != SP::Other) SetOccupancy(*GO, true);
  } else if (engineBlock) {
    car->Engine.EngineBlock = &o;
    engine::SceneObject* dummy = car->Engine.EngineDummy.Get();
    // The block takes its position and rotation from EngineDummy. If there is none, it is still
    // attached and recorded, without being moved here.
    if (dummy) o.transform().SetPosition(dummy->transform().position());
    o.transform().SetParent(&parent->transform(), true);
    if (dummy) o.transform().SetRotation(dummy->transform().rotation());
    SetOccupancy(*GO, true);
  } else {
    // The parent comes first because DefLocalPos and defRot are relative to the block; set
    // earlier, they would be measured from the old parent.
    o.transform().SetParent(&parent->transform(), true);
    o.transform().SetLocalPosition(GO->DefLocalPos);
    o.transform().SetLocalEulerAngles(GO->defRot);
    SetOccupancy(*GO, true);
  }
  o.SetActive(true);
  GO->TakenOffCar = nullptr;
  if (WithSound) PlayEquipSound(MountSound, "Mount sound of car construction core is not assigned!");
  // Now that the part is on the car it must leave the loose list, or it would be counted in both
  // places.
  std::erase_if(_inactiveCarParts, [&](const engine::Ref<CarPart>& r) { return r.Get() == GO; });
  UseUpPlaceholder(*GO);
  RecalculateMass();
  AddMC(&o);
  if (GameManager* gm = GameManager::Instance(world())) gm->SwitchGameMode(wrenchly::GameMode::Mount);
  CheckAll();
  PutPartsAtTheirPlaces(nullptr);
  if (auto* renderer = GO->GetComponent<engine::MeshRenderer>()) {
    // Stops at the shorter of the two lists: with three materials and two stored colours, the
    // third material keeps the colour it has.
    const auto& colors = GO->DefaultMaterialsColors();
    for (size_t i = 0; i < renderer->materials.size() && i < colors.size(); ++i)
      renderer->materials[i].SetColor("_Color", colors[i]);
  }
  ShowMissingParts(true);
  MountPartAction.Raise(GO);
  // UseUpPlaceholder has already cleared the selection if it destroyed the placeholder. A
  // selection it left alone, because the kind differed or the part is no placeholder, is only
  // hidden here.
  if (CarPart* placeholder = SelectedCarPart()) placeholder->gameObject().SetActive(false);
}

// Moves the part to the loose list and the garage and leaves a placeholder behind. It asks no
// questions itself: whether the part may come off is for CheckOnUnmount, called beforehand.
void CarConstructorCore::UnMountPart(CarPart* GO, bool WithSound, bool ChangePartTypeIndex) {
  if (!GO) return;
  engine::Log::Debug("UnMountPart");
  if (WithSound) PlayEquipSound(unMountSound, "Unmount sound of car construction core is not assigned!");
  _inactiveCarParts.emplace_back(GO);
  // Remembers the car so that CarIsGone can later tell when that car has been destroyed.
  GO->TakenOffCar = Car;
  GO->IsOpen = false;
  GO->gameObject().SetActive(false);
  RecalculateMass();
  GO->transform().SetParent(GarageGO ? &GarageGO->transform() : nullptr, true);
  // CheckSameTypePart passes false here: the mark then stands for the other part of that kind,
  // which stays on the car.
  if (ChangePartTypeIndex) SetOccupancy(*GO, false);
  UnmountPart.Raise(GO);
  // Has to follow the hiding and the change of parent, as the copy is made under the source's
  // present parent and from its present state.
  CreateFake(GO);
  CheckAll();
}

// The placeholder the player picked the part for stands for a place that is no longer empty:
// it goes, rather than stay in the garage (and in the save) for good.
void CarConstructorCore::UseUpPlaceholder(const CarPart& mounted) {
  CarPart* placeholder = SelectedCarPart();
  // Only a placeholder of the mounted part's own family and kind is used up; one selected for a
  // different place must remain to mark that place.
  if (!placeholder || !placeholder->IsFake() || !SameFamilyKind(*placeholder, mounted)) return;
  std::erase_if(_inactiveCarParts, [&](const engine::Ref<CarPart>& r) { return r.Get() == placeholder; });
  placeholder->gameObject().SetActive(false);
  world().Destroy(placeholder->gameObject());
  _selectedCarPart = nullptr;
}

// Sorts the loose list by what became of the car each part came off. Placeholders of a destroyed
// car are destroyed and leave the list; real parts stay and merely forget that car, so later
// passes leave them alone.
void CarConstructorCore::DropPlaceholdersOfGoneCars() {
  std::erase_if(_inactiveCarParts, [&](const engine::Ref<CarPart>& r) {
    CarPart* p = r.Get();
    if (!p || !CarIsGone(*p)) return false;
    p->TakenOffCar = nullptr;
    if (!p->IsFake()) return false;  // a real part stays the player's
    world().Destroy(p->gameObject());
    return true;
  });
}

bool CarConstructorCore::CarIsGone(const CarPart& part) {
  // Tells two empty references apart: a null handle means no car was recorded, while a handle that
  // is set but leads nowhere means the recorded car has been destroyed.
  return !part.TakenOffCar.GetHandle().IsNull() && !part.TakenOffCar;
}

CarPart* CarConstructorCore::CreateFake(CarPart* sourcePart) {
  if (!sourcePart) return nullptr;
  engine::SceneObject& source = sourcePart->gameObject();
  engine::Transform* parent = source.transform().parent();
  engine::SceneObject& copy = world().Clone(source, parent ? &parent->gameObject() : nullptr,
                                            source.transform().position(), source.transform().rotation());
  CarPart* fake = copy.GetComponent<CarPart>();
  fake->SetIsFake(true);
  copy.SetName(copy.name() + "_FAKE");
  // Clone is given only a position and a rotation, so the local scale is set separately to match
  // the source.
  copy.transform().SetLocalScale(source.transform().localScale());
  _inactiveCarParts.emplace_back(fake);
  return fake;
}

// The engine and suspension checks run before the event is raised, so listeners find both already
// done.
void CarConstructorCore::CheckAll() {
  checkEngine();
  checkSuspension();
  Check.Raise();
}

void CarConstructorCore::CreateList() {
  // Emptied first so that a second call does not list parts twice; without a GarageGO the list
  // simply stays empty.
  _inactiveCarParts.clear();
  if (GarageGO)
    for (CarPart* p : GarageGO->GetComponentsInChildren<CarPart>(true)) _inactiveCarParts.emplace_back(p);
}

// Rebuilds the occupancy marks from the parts themselves. The first active part of a kind sets the
// mark, and a later one finds it set and comes off, so the order of carparts decides which of two
// stays.
void CarConstructorCore::CheckSameTypePart() {
  ResetIndexes();
  // The loop runs over a copy because UnMountPart raises events and runs checks, and a change to
  // carparts during them would upset the iteration.
  std::vector<engine::Ref<CarPart>> snapshot = carparts;
  for (const auto& ref : snapshot) {
    CarPart* p = ref.Get();
    if (!p) continue;
    bool isOther = (p->parttype == PT::BodyPart && p->bodyparttype == CarPart::BodyPartType::Other) ||
                   (p->parttype == PT::SuspensionPart && p->suspensionparttype == SP::Other) ||
                   (p->parttype == PT::EnginePart && p->engineparttype == EP::Other);
    if (isOther) continue;
    if (OccupancyMarked(*p)) {
      // A second part of a kind already on the car: it comes off and leaves a placeholder.
      UnMountPart(p, false, false);
      if (p->parttype == PT::SuspensionPart) continue;
    }
    // A body or engine part just taken off also arrives here, but it is inactive by now, so the
    // mark stays with the part that was there first.
    if (p->gameObject().activeInHierarchy()) SetOccupancy(*p, true);
  }
}

// Looks for an active entry of the same type and kind in the loose list. A body part never
// matches, as neither branch covers it, and with `show` false the answer is no without a search.
bool CarConstructorCore::CheckOnSameParts(CarPart* carPart, bool show) {
  if (!show || !carPart) return false;
  for (const auto& ref : _inactiveCarParts) {
    CarPart* p = ref.Get();
    if (!p || !p->gameObject().activeInHierarchy()) continue;
    if (carPart->parttype == PT::SuspensionPart) {
      if (p != carPart && p->SuspensionType == carPart->SuspensionType &&
          p->suspensionparttype == carPart->suspensionparttype && p->location == carPart->location)
        return true;
    } else if (carPart->parttype == PT::EnginePart) {
      if (p->EngineType == carPart->EngineType && p->engineparttype == carPart->engineparttype) return true;
    }
  }
  return false;
}

}  // namespace wrenchly
