#include "workshop/workshop_queue.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/scene_singleton.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

namespace {

using Mode = wrenchly::GameMode;

Mode CurrentMode(const engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  return gm ? gm->CurrentGameMode() : Mode::Garage;
}

bool Contains(const std::vector<CarPart*>& parts, const CarPart* part) {
  return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// Of the loose parts that fit the place, the one in the best state: an intact part before a
// broken one, then the higher condition; the earlier in the garage's list on a tie.
CarPart* BestLooseFor(CarConstructorCore& core, const CarPart& place) {
  CarPart* best = nullptr;
  auto better = [](const CarPart& a, const CarPart& b) {
    if (a.IsBroken() != b.IsBroken()) return !a.IsBroken();
    return a.Condition() > b.Condition();
  };
  for (const auto& ref : core.InactiveCarParts()) {
    CarPart* p = ref.Get();
    if (!p || p->IsFake() || !SameFamilyKind(*p, place)) continue;
    if (!best || better(*p, *best)) best = p;
  }
  return best;
}

// The empty places of the car in work, each once, in the order a car is put together: a place
// comes after every empty place whose part it needs. Places that need nothing else missing go
// in the reverse of the order their parts came off.
std::vector<CarPart*> EmptyPlacesInAssemblyOrder(CarConstructorCore& core) {
  engine::SceneObject* car = core.Car.Get();
  std::vector<CarPart*> mounted = car ? car->GetComponentsInChildren<CarPart>(false) : std::vector<CarPart*>{};
  std::vector<CarPart*> places;
  const auto& loose = core.InactiveCarParts();
  for (auto it = loose.rbegin(); it != loose.rend(); ++it) {
    CarPart* p = it->Get();
    if (!p || !p->IsFake() || !car || p->TakenOffCar.Get() != car) continue;
    auto samePlace = [&](const CarPart* q) { return SameFamilyKind(*q, *p); };
    // A place stands once, and only while nothing is mounted there.
    if (std::any_of(places.begin(), places.end(), samePlace) ||
        std::any_of(mounted.begin(), mounted.end(), samePlace))
      continue;
    places.push_back(p);
  }
  const size_t n = places.size();
  std::vector<size_t> level(n, 0);
  // A place's level is one more than the highest of the empty places it needs; n passes settle
  // any chain of n places.
  for (size_t pass = 0; pass < n; ++pass) {
    bool changed = false;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j)
        if (i != j && CarConstructorCore::NeedsPart(*places[i], *places[j]) && level[i] < level[j] + 1) {
          level[i] = level[j] + 1;
          changed = true;
        }
    if (!changed) break;
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return level[a] < level[b]; });
  std::vector<CarPart*> sorted;
  for (size_t i : order) sorted.push_back(places[i]);
  return sorted;
}

}  // namespace

WorkshopQueue* WorkshopQueue::Of(const engine::World& world) { return SceneSingleton<WorkshopQueue>(world); }

void WorkshopQueue::Fields(engine::FieldList& f) {
  f("_stepInterval", _stepInterval);
  f("_job", _job);
  f("_target", _target);
  f("_car", _car);
  f("_offer", _offer);
  f("_offerTip", _offerTip);
}

CarConstructorCore* WorkshopQueue::Core() const { return GameManager::Workshop(world()); }

void WorkshopQueue::Start() {
  if (CarConstructorCore* core = Core()) core->UnmountRefused.Add(this, &WorkshopQueue::OfferClearWay);
}

void WorkshopQueue::Update() {
  if (Busy() && world().input().GetMouseButtonDown(0)) {
    engine::Log::Debug("Workshop queue: stopped by a press");
    Stop();
  }
}

void WorkshopQueue::OfferClearWay(CarPart* refused) {
  CarConstructorCore* core = Core();
  _offer = nullptr;
  if (!core || !refused || Busy() || PartsInTheWay(*core, *refused).empty()) return;
  _offer = refused;
  _offerTip = core->TextToShow;
}

CarPart* WorkshopQueue::ClearWayOffer() const {
  CarPart* part = _offer.Get();
  CarConstructorCore* core = Core();
  // The offer goes with its tip, and with the selection or the mode it was made in.
  if (!part || !core || Busy() || !core->ShowTipText || core->TextToShow != _offerTip) return nullptr;
  if (CurrentMode(world()) != Mode::Unmount || core->SelectedCarPart() != part) return nullptr;
  if (!part->gameObject().activeInHierarchy()) return nullptr;
  return part;
}

bool WorkshopQueue::ClearTheWay() {
  CarPart* part = ClearWayOffer();
  _offer = nullptr;
  return part && ClearTheWayTo(*part);
}

bool WorkshopQueue::ClearTheWayTo(CarPart& target) {
  CarConstructorCore* core = Core();
  if (!core || Busy()) return false;
  std::vector<Step> steps;
  for (CarPart* p : PartsInTheWay(*core, target)) steps.push_back({p, nullptr});
  _target = &target;
  return Begin(Job::ClearTheWay, std::move(steps));
}

std::vector<CarPart*> WorkshopQueue::PartsInTheWay(const CarConstructorCore& core, const CarPart& target) {
  std::vector<CarPart*> inTheWay;
  std::vector<const CarPart*> toVisit{&target};
  while (!toVisit.empty()) {
    const CarPart* x = toVisit.back();
    toVisit.pop_back();
    for (CarPart* p : core.PartsSittingOn(*x))
      if (p != &target && !Contains(inTheWay, p)) {
        inTheWay.push_back(p);
        toVisit.push_back(p);
      }
  }
  // The ones nothing else sits on come off first, in the car's own order.
  std::vector<CarPart*> ordered;
  std::vector<CarPart*> carParts = core.Car ? core.Car->GetComponentsInChildren<CarPart>(false) : inTheWay;
  while (ordered.size() < inTheWay.size()) {
    size_t before = ordered.size();
    std::vector<CarPart*> free;
    for (CarPart* p : carParts) {
      if (!Contains(inTheWay, p) || Contains(ordered, p)) continue;
      std::vector<CarPart*> onTop = core.PartsSittingOn(*p);
      if (std::none_of(onTop.begin(), onTop.end(),
                       [&](CarPart* q) { return Contains(inTheWay, q) && !Contains(ordered, q); }))
        free.push_back(p);
    }
    ordered.insert(ordered.end(), free.begin(), free.end());
    if (ordered.size() == before) break;  // parts that sit on each other: the rules refuse them
  }
  return ordered;
}

std::vector<WorkshopQueue::Step> WorkshopQueue::PutBackPlan() const {
  std::vector<Step> steps;
  CarConstructorCore* core = Core();
  if (!core || !core->Car) return steps;
  for (CarPart* place : EmptyPlacesInAssemblyOrder(*core))
    if (CarPart* part = BestLooseFor(*core, *place)) steps.push_back({part, place});
  return steps;
}

bool WorkshopQueue::CanPutBack() const {
  return !Busy() && CurrentMode(world()) == Mode::Mount && !PutBackPlan().empty();
}

bool WorkshopQueue::PutBack() {
  if (CurrentMode(world()) != Mode::Mount) return false;
  _target = nullptr;
  return Begin(Job::PutBack, PutBackPlan());
}

bool WorkshopQueue::Begin(Job job, std::vector<Step> steps) {
  CarConstructorCore* core = Core();
  if (!core || !core->Car || Busy()) return false;
  _job = job;
  _steps = std::move(steps);
  _car = core->Car;
  _offer = nullptr;
  engine::Log::Debugf("Workshop queue: {} with {} parts", engine::EnumToString(job), _steps.size());
  StartRoutine(Run(), "WorkshopQueue.Run");
  return true;
}

void WorkshopQueue::Stop() {
  StopAllRoutines();
  _steps.clear();
  _job = Job::None;
  _target = nullptr;
}

std::vector<std::string> WorkshopQueue::QueuedNames() const {
  std::vector<std::string> names;
  for (const Step& s : _steps)
    if (CarPart* p = s.part.Get()) names.push_back(p->gameObject().name());
  return names;
}

bool WorkshopQueue::StillOnTheJob() const {
  CarConstructorCore* core = Core();
  if (!core || !_car || core->Car.Get() != _car.Get()) return false;
  return CurrentMode(world()) == (_job == Job::PutBack ? Mode::Mount : Mode::Unmount);
}

engine::Routine WorkshopQueue::Run() {
  while (!_steps.empty()) {
    if (!StillOnTheJob()) break;
    Step step = _steps.front();
    _steps.erase(_steps.begin());
    Outcome outcome = Perform(step);
    if (outcome == Outcome::Refused) {
      _steps.clear();
      _target = nullptr;
    }
    if (outcome == Outcome::Done && !_steps.empty()) co_await engine::WaitSeconds{_stepInterval};
  }
  CarConstructorCore* core = Core();
  CarPart* target = _target.Get();
  if (core && target && _steps.empty() && StillOnTheJob() && target->gameObject().activeInHierarchy())
    core->SelectPart(*target);
  _steps.clear();
  _job = Job::None;
  _target = nullptr;
}

WorkshopQueue::Outcome WorkshopQueue::Perform(const Step& step) {
  CarConstructorCore& core = *Core();
  if (_job == Job::ClearTheWay) {
    CarPart* part = step.part.Get();
    if (!part || !part->gameObject().activeInHierarchy()) return Outcome::Skipped;  // off already
    if (!core.CheckOnUnmount(part, true, false)) return Outcome::Refused;
    core.UnMountPart(part, true, true);
    return Outcome::Done;
  }
  CarPart* place = step.place.Get();
  if (!place) return Outcome::Skipped;  // its place was filled meanwhile
  CarPart* part = step.part.Get();
  if (!part || !core.InLooseList(part)) part = BestLooseFor(core, *place);
  if (!part) return Outcome::Skipped;
  if (!core.CheckOnMount(place, false)) return Outcome::Refused;
  // As when the player holds the placeholder and picks the part from the storage list.
  core.HandOverSelection(place);
  core.MountPart(part, true);
  return core.InLooseList(part) ? Outcome::Refused : Outcome::Done;
}

}  // namespace wrenchly
