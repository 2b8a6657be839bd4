/*
 * Runs one repair job from creation to expiry. Init copies a car model, breaks parts of the copy,
 * prices them and starts the countdown; Restore builds the same state from a save record instead.
 * Update counts down and raises TimeEnd, whose listener may call Init on this same order before
 * the call returns, so _jobSerial tells the old job from the new one. The order owns its car copy
 * and destroys it with the job, unless ReleaseCar has handed it over first.
 */
#include "orders/order.h"

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/tutorial_progress.h"
#include "orders/order_records.h"
#include "orders/orders_manager.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

// Simple shares its case with default, so a difficulty outside the enum, from a damaged save for
// example, gets 900 seconds.
float Order::TimeLimitFor(OrderType difficulty) {
  switch (difficulty) {
    case OrderType::Medium: return 1800;
    case OrderType::Hard: return 2700;
    case OrderType::Simple:
    default: return 900;
  }
}

void Order::Fields(engine::FieldList& f) {
  f("_orderDifficulty", _orderDifficulty);
  f("_timeLimit", _timeLimit);
  f("_timeProgress", _timeProgress);
  f("_carForOrder", _carForOrder);
  f("_brokenParts", _brokenParts);
  f("_reward", _reward);
  f("_initialized", _initialized);
  f("_starTime", _starTime);
  f("_isAuctionOrder", _isAuctionOrder);
  f("_ownerAvatarIndex", _ownerAvatarIndex);
  f("_sparePartsCost", _sparePartsCost);
  f("_worksCost", _worksCost);
  f("_breakingsList", _breakingsList);
  f("_stopTimer", _stopTimer);
}

ParametersKeeper* Order::CarForOrder() const { return _carForOrder.Get(); }

// After this the caller must look after the car: the reference is cleared, so a later DropCar,
// from Init or OnDestroy, finds nothing to destroy.
ParametersKeeper* Order::ReleaseCar() {
  ParametersKeeper* car = _carForOrder.Get();
  _carForOrder = nullptr;
  return car;
}

void Order::DropCar() {
  if (ParametersKeeper* old = _carForOrder.Get()) world().Destroy(old->gameObject());
  _carForOrder = nullptr;
}

void Order::OnDestroy() { DropCar(); }

// Order matters here: the copy must exist before parts are broken, and the parts must be broken
// before SetReward, which prices _brokenParts. A null model returns before anything changes, so
// the previous job stays whole.
void Order::Init(ParametersKeeper* carForOrder) {
  if (!carForOrder) {
    engine::Log::Error("An order cannot take a job without a car model");
    return;
  }
  // A job that timed out still holds its copy; without this it would pile up under the cars.
  DropCar();
  ParametersKeeper& copy = CopyCarModel(*carForOrder);
  _carForOrder = &copy;
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  OrdersManager* board = OrdersManager::Instance(world());
  // Only the board's current order redirects the constructor core to its new copy; a job renewed
  // on another order must not switch the car the core is working on.
  if (core && board && board->CurrentOrder() == this) {
    core->Car = &copy.gameObject();
    core->SetParamsKeeper(&copy);
  }
  if (core) core->PreBuildCar(&copy);
  SetTimer();
  SetBrokenDetails();
  SetReward();
  SetOwnerAvatar();
  _starTime = WallClock::Now();
  _initialized = true;
  // Update compares this number around TimeEnd to learn whether a listener has started another
  // job.
  ++_jobSerial;
  if (gm) gm->SetDataDirty();
}

void Order::SetTimer() {
  _timeLimit = TimeLimitFor(_orderDifficulty);
  _timeProgress = _timeLimit;
  _stopTimer = false;
}

// Collects the parts that may break, then breaks a random selection of them. Body parts are never
// chosen, and engine parts are left out of Simple jobs. _brokenParts and _breakingsList are filled
// together, so the complaint at an index belongs to the part at that index.
void Order::SetBrokenDetails() {
  std::vector<CarPart*> candidates;
  if (ParametersKeeper* car = _carForOrder.Get())
    for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true)) {
      if (part->parttype == CarPart::PartType::BodyPart) continue;
      if (_orderDifficulty == OrderType::Simple && part->parttype == CarPart::PartType::EnginePart) continue;
      candidates.push_back(part);
    }
  auto& random = world().random();
  // The upper bound of Range is exclusive, as its use for an index below shows: Hard draws 7 to 9
  // parts, Medium 4 or 5, Simple 1 or 2.
  int count;
  switch (_orderDifficulty) {
    case OrderType::Hard: count = random.Range(7, 10); break;
    case OrderType::Medium: count = random.Range(4, 6); break;
    default: count = random.Range(1, 3); break;
  }
  _brokenParts.clear();
  _breakingsList.clear();
  auto breakPart = [&](CarPart* part) {
    _brokenParts.emplace_back(part);
    part->SetIsBroken(true);
    part->SetCondition(0);
    // The description is taken after the part has been marked broken and its condition set to 0,
    // so it is asked of the part in its broken state.
    _breakingsList.push_back(part->BreakingDescription());
  };
  // While the tutorial runs, a Simple job breaks exactly one known part, the front-left brake
  // disk, and ignores the count drawn. If the car has no such part, the random choice below still
  // gives the order a job.
  if (TutorialProgress::Running(world()) && _orderDifficulty == OrderType::Simple) {
    engine::Log::Debug("ORDER FOR TUTOR");
    for (CarPart* part : candidates)
      if (part->parttype == CarPart::PartType::SuspensionPart &&
          part->suspensionparttype == CarPart::SuspensionPartType::BrakeDisk &&
          part->location == CarPart::Location::FrontLeft) {
        breakPart(part);
        return;
      }
    engine::Log::Warning("The tutorial's car has no front-left brake disk; the order breaks parts at random");
  }
  // A car with fewer candidates than the count drawn has all of them broken.
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    int index = random.Range(0, static_cast<int>(candidates.size()));
    CarPart* part = candidates[static_cast<size_t>(index)];
    // A chosen part leaves the list, so it cannot be drawn twice and the loop ends at the latest
    // when the list is empty.
    candidates.erase(candidates.begin() + index);
    breakPart(part);
  }
}

// For each broken part, the parts share is multiplier times base price and the work share is a
// tenth of that times the difficulty. With multiplier 1.5, price 100 and difficulty 4, parts are
// 150, work is 60 and the reward grows by 210. Each sum is cut to a whole number per part, so with
// fractions the two shares can add up to slightly less than the reward.
void Order::SetReward() {
  _reward = _sparePartsCost = _worksCost = 0;
  ParametersKeeper* car = _carForOrder.Get();
  const float m = car ? car->Multiplier() : 1.0f;
  for (const auto& ref : _brokenParts) {
    const CarPart* part = ref.Get();
    if (!part) continue;
    const float b = static_cast<float>(part->BasePrice());
    const float d = static_cast<float>(part->Difficulty());
    const float parts = m * b;
    const float works = m * b * d / 10.0f;
    _reward += static_cast<int32_t>(parts + works);
    _sparePartsCost += static_cast<int32_t>(parts);
    _worksCost += static_cast<int32_t>(works);
  }
}

void Order::SetOwnerAvatar() {
  GameManager* gm = GameManager::Instance(world());
  int portraits = gm ? static_cast<int>(gm->OwnerSprites().size()) : 0;
  _ownerAvatarIndex = world().random().Range(0, portraits);
}

// Expiry is handled on the first update that finds the time already at or below zero, not on the
// one that uses it up. If a listener starts a new job, Init has reset _timeProgress, and
// TimerUpdate then reports the new job's full time.
void Order::Update() {
  if (!_initialized) return;
  if (_timeProgress > 0) {
    _timeProgress -= world().time().deltaTime;
  } else {
    _timeProgress = 0;
    // _initialized cannot serve for this check, because it is true both before the event and after
    // a listener has called Init.
    const uint64_t job = _jobSerial;
    if (TimeEnd.HasListeners()) {
      engine::Log::Debug("ChooseCurrentOrder");
      TimeEnd.Raise(this);
    }
    // The board's handler has usually given the order its next job already; that one runs on.
    if (_jobSerial == job) _initialized = false;
  }
  if (TimerUpdate.HasListeners()) TimerUpdate.Raise(_timeProgress);
}

void Order::Restore(const OrderSaveData& _saveOrder) {
  DropCar();
  // Stays false if no model matches the saved name, which is how the board recognises an order
  // that needs a fresh job after loading.
  _initialized = false;
  _brokenParts.clear();
  _breakingsList.clear();
  _orderDifficulty = _saveOrder._orderDifficulty;
  _timeLimit = _saveOrder._timeLimit;
  _timeProgress = _saveOrder._timeProgress;
  _reward = _saveOrder._reward;
  _ownerAvatarIndex = _saveOrder._ownerAvatarIndex;
  _sparePartsCost = _saveOrder._sparePartsCost;
  _worksCost = _saveOrder._wokrCost;
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  const std::string carName = _saveOrder._carForOrder ? _saveOrder._carForOrder->CarName : std::string();
  ParametersKeeper* model = cars ? FindCarTemplate(*cars, carName) : nullptr;
  if (!model) {
    engine::Log::Errorf("The saved order names the car \"{}\", which no car model has; the order stays empty", carName);
    return;
  }
  _carForOrder = &CopyCarModel(*model);
  // The core is not null here: a model can only have been found through its cars container.
  core->PreBuildCar(_carForOrder.Get());
  CarRestore(_saveOrder);
  _initialized = true;
  ++_jobSerial;
  _breakingsList = _saveOrder._breakingsList.items;
}

OrderSaveData Order::ToSaveData() const {
  OrderSaveData saved;
  for (const auto& ref : _brokenParts)
    if (const CarPart* part = ref.Get()) saved._brokenParts.push_back(CartPartSaveData(*part));
  saved._orderDifficulty = _orderDifficulty;
  saved._timeLimit = _timeLimit;
  saved._timeProgress = _timeProgress;
  saved._reward = _reward;
  saved._sparePartsCost = _sparePartsCost;
  saved._wokrCost = _worksCost;
  saved._starTime = _starTime;
  saved._ownerAvatarIndex = _ownerAvatarIndex;
  saved._breakingsList.items = _breakingsList;
  if (const ParametersKeeper* car = _carForOrder.Get()) saved._carForOrder.emplace(*car);
  return saved;
}

// The record cannot point into the new copy, so _brokenParts is taken from what the restore
// returns for this car. Needs _carForOrder to be set already, as Restore does.
void Order::CarRestore(const OrderSaveData& _saveOrder) {
  if (!_carForOrder || !_saveOrder._carForOrder) return;
  _brokenParts = RestoreCarFromRecord(*_carForOrder, *_saveOrder._carForOrder, _saveOrder._brokenParts);
  _breakingsList = _saveOrder._breakingsList.items;
}

void Order::RemovePart(engine::SceneObject* part, bool b) {
  if (!b && part) world().Destroy(*part);
}

void Order::ChooseCurrentOrder() {
  engine::Log::Debug("ChooseCurrentOrder");
  OrderChoosed.Raise(this);
}

void Order::WIN() {
  StaticData::SetGold(StaticData::Gold() + _reward);
  if (auto* ui = GameUi::Of(world())) ui->UpdateGoldLabels();
}

// Raising TimeEnd lets the board replace the job at once, without waiting for the countdown; the
// popup is shown after that.
void Order::Lose() {
  TimeEnd.Raise(this);
  if (auto* ui = GameUi::Of(world())) SetShown(ui->LosePopup(), true);
}

}  // namespace wrenchly
