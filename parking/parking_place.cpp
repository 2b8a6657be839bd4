/*
 * Runs one parking place from the car's arrival until the place is empty again. An Init overload
 * or Restore puts a car in, records its broken parts and subscribes to the workshop's Check event.
 * From then on Update drives the countdown and the sale each frame, while Check leads through
 * CheckComplete to WIN. The _initialized flag gates Update, and _isAuctionOrder decides between
 * the customer and auction paths. Steps that need the car, such as pricing its parts or taking it
 * off the lift, have to come before RemoveCar.
 */
#include "parking/parking_place.h"

#include <cmath>

#include "auctions/auction_slot.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/taken_off_parts.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "engine/core/text_format.h"
#include "orders/order.h"
#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"
#include "parking/parking_manager.h"
#include "parking/parking_records.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

void RefreshGoldLabels(const engine::World& world) {
  if (auto* ui = GameUi::Of(world)) ui->UpdateGoldLabels();
}

void MarkDataDirty(const engine::World& world) {
  if (auto* gm = GameManager::Instance(world)) gm->SetDataDirty();
}

}  // namespace

// _checkSubscribed is left out because it mirrors a live subscription, which Init and Restore make
// anew.
void ParkingPlace::Fields(engine::FieldList& f) {
  f("_placePrice", _placePrice);
  f("_orderDifficulty", _orderDifficulty);
  f("_timeLimit", _timeLimit);
  f("_timeProgress", _timeProgress);
  f("_carForOrder", _carForOrder);
  f("_brokenParts", _brokenParts);
  f("_reward", _reward);
  f("_sellPrice", _sellPrice);
  f("_initialized", _initialized);
  f("_starTime", _starTime);
  f("_inWork", _inWork);
  f("_bought", _bought);
  f("_isEmpty", _isEmpty);
  f("_stopTimer", _stopTimer);
  f("_ownerAvatarIndex", _ownerAvatarIndex);
  f("_sparePartsCost", _sparePartsCost);
  f("_worksCost", _worksCost);
  f("_isAuctionOrder", _isAuctionOrder);
  f("_status", _status);
  f("_breakingList", _breakingList);
  f("_isSelling", _isSelling);
  f("_finalSellPrice", _finalSellPrice);
  f("_startSelling", _startSelling);
  f("_progressSellTime", _progressSellTime);
  f("_sellTimeLimit", _sellTimeLimit);
  f("_fullDetailsPrice", _fullDetailsPrice);
}

ParametersKeeper* ParkingPlace::CarForOrder() const { return _carForOrder.Get(); }

void ParkingPlace::OnDestroy() { UnsubscribeCheck(); }

// The flag keeps the handler from being added twice, which would run CheckComplete twice for one
// event. Without a workshop it stays false, so a later call can still subscribe.
void ParkingPlace::SubscribeCheck() {
  CarConstructorCore* core = GameManager::Workshop(world());
  if (!core || _checkSubscribed) return;
  core->Check.Add(this, &ParkingPlace::CheckComplete);
  _checkSubscribed = true;
}

// The flag is cleared even when the workshop is already gone, so a later SubscribeCheck is not
// blocked by a subscription that no longer exists.
void ParkingPlace::UnsubscribeCheck() {
  if (!_checkSubscribed) return;
  _checkSubscribed = false;
  if (CarConstructorCore* core = GameManager::Workshop(world())) core->Check.Remove(this, &ParkingPlace::CheckComplete);
}

// This asks which place the manager has in work, whereas OnLift compares the car object itself.
// The two can differ, so they are not interchangeable.
bool ParkingPlace::InWorkshop() const {
  ParkingManager* manager = ParkingManager::Instance(world());
  return manager && manager->currentSlotInWork == this;
}

// Works on an empty place too. It leaves _brokenParts alone, so callers that empty the place clear
// that list themselves.
void ParkingPlace::RemoveCar() {
  if (ParametersKeeper* car = _carForOrder.Get()) world().Destroy(car->gameObject());
  _carForOrder = nullptr;
  _isEmpty = true;
}

bool ParkingPlace::OnLift() const {
  CarConstructorCore* core = GameManager::Workshop(world());
  ParametersKeeper* car = _carForOrder.Get();
  return core && car && core->Car.Get() == &car->gameObject();
}

void ParkingPlace::LeaveLift() {
  // A sale started from the car park leaves the car the player is working on where it is.
  if (!OnLift()) return;
  // OnLift has just shown that the workshop exists, so its pointer is used here without another
  // test.
  GameManager::Workshop(world())->DeactiveateCars();
  SetTaskListButtonInteractable(world(), false);
  // Sold from the task list over the unmount tools: the workshop goes back to the garage view.
  if (auto* gm = GameManager::Instance(world())) gm->SwitchGameMode(GameMode::Garage);
}

// An empty place sums to 0, so a price read after RemoveCar would make every part look missing.
float ParkingPlace::CurFullPrice() const {
  float sum = 0;
  if (ParametersKeeper* car = _carForOrder.Get())
    for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true)) sum += static_cast<float>(part->Price);
  return sum;
}

void ParkingPlace::Init(Order* order) {
  // Refused before anything changes, so the place keeps the state it had.
  if (!order || !order->CarForOrder()) {
    engine::Log::Error("A parking place cannot take an order without a car");
    return;
  }
  // The car changes hands here, but the order is still read further down for its timer, reward and
  // costs, so it must outlive this call.
  _carForOrder = order->ReleaseCar();
  _isEmpty = false;
  StopSelling();
  if (CarConstructorCore* core = GameManager::Workshop(world())) core->PreBuildCar(_carForOrder.Get());
  SetTimer(order);
  // Reads the broken flags off the parked car, so _carForOrder has to be set by now.
  SetBrokenDetails(order);
  SetReward(order);
  SubscribeCheck();
  _ownerAvatarIndex = order->OwnerAvatarIndex();
  _sparePartsCost = order->SparePartsCost();
  _worksCost = order->WorksCost();
  _starTime = WallClock::Now();
  _initialized = true;
  _status = OrderStatus::BROKEN;
  _breakingList = order->BreakingsList();
  // The baseline for ChargeMissingParts: whatever the car's parts are worth less than this at the
  // end is charged to the player.
  _fullDetailsPrice = CurFullPrice();
  engine::Log::Debug("Full detail price: " + engine::FloatToText(_fullDetailsPrice));
  // Handed over last, when the place's car, timer and prices are already filled in.
  if (ParkingManager* manager = ParkingManager::Instance(world())) manager->StartHandOver(this);
}

// The model is looked up before the old car is removed, so an unknown car name leaves the place
// untouched. A model can be found only through the workshop, so past that test core is not null.
void ParkingPlace::Init(const AuctionSlot& slot) {
  CarConstructorCore* core = GameManager::Workshop(world());
  engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  ParametersKeeper* model = cars ? FindCarTemplate(*cars, slot._auctionCar._carName) : nullptr;
  if (!model) {
    engine::Log::Errorf("The auction car \"{}\" has no car model; the parking place stays empty",
                        slot._auctionCar._carName);
    return;
  }
  RemoveCar();
  _carForOrder = &CopyCarModel(*model);
  _isEmpty = false;
  StopSelling();
  core->PreBuildCar(_carForOrder.Get());
  _sparePartsCost = slot.GetBrokenPrices(false);
  // The works cost is the difference between the two totals: if GetBrokenPrices gives 500 with
  // true and 300 with false, spare parts cost 300 and works 200.
  _worksCost = slot.GetBrokenPrices(true) - slot.GetBrokenPrices(false);
  SetBrokenDetails(slot);
  _sellPrice = slot.sellPrice;
  SubscribeCheck();
  _status = OrderStatus::BROKEN;
  _initialized = true;
  // Makes RunCountdown skip this place and WIN keep the car for its sale instead of paying a
  // reward.
  _isAuctionOrder = true;
  _breakingList.clear();
  // Built from _brokenParts, so SetBrokenDetails must have run. A part listed there twice gives
  // its name twice.
  for (const auto& part : _brokenParts)
    if (CarPart* p = part.Get()) _breakingList.push_back(p->showedname);
  MarkDataDirty(world());
}

void ParkingPlace::SetBrokenDetails(const AuctionSlot& slot) {
  _brokenParts.clear();
  ParametersKeeper* car = _carForOrder.Get();
  if (!car) return;
  const std::vector<CarPart*> parts = car->gameObject().GetComponentsInChildren<CarPart>(true);
  // A lot part marks every part of the same kind (and corner) on the car; one car part may be
  // listed more than once.
  for (const BrokenPart& bp : slot._auctionCar._brokenParts)
    for (CarPart* cp : parts) {
      // Engine parts match by kind alone, wherever they sit on the car.
      const bool engineMatch =
          bp.parttype == CarPart::PartType::EnginePart && cp->engineparttype == bp.engineparttype;
      // Suspension parts must match in location as well: an entry for one corner leaves the same
      // part at the other corners intact.
      const bool suspensionMatch = !engineMatch && bp.parttype == CarPart::PartType::SuspensionPart &&
                                   cp->suspensionparttype == bp.suspensionparttype && cp->location == bp.location;
      if (!engineMatch && !suspensionMatch) continue;
      _brokenParts.emplace_back(cp);
      cp->SetIsBroken(true);
    }
}

// The order itself is not consulted: its car arrives with the broken flags already set on its
// parts, and they are collected from there.
void ParkingPlace::SetBrokenDetails(Order*) {
  _brokenParts.clear();
  if (ParametersKeeper* car = _carForOrder.Get())
    for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true))
      if (part->IsBroken()) {
        engine::Log::Debug("SetBrokenDetail");
        _brokenParts.emplace_back(part);
      }
}

void ParkingPlace::SetTimer(Order* order) {
  _stopTimer = false;
  // The countdown runs down to zero: a limit of 600 stands at 599.5 after a frame of half a
  // second.
  _timeProgress = order->TimeLimit();
}

void ParkingPlace::SetReward(Order* order) { _reward = order->Reward(); }

// Check reaches every subscribed place, so a place that is not in work drops out before it touches
// anything.
void ParkingPlace::CheckComplete() {
  if (!InWorkshop()) return;
  MarkDataDirty(world());
  CarConstructorCore* core = GameManager::Workshop(world());
  // Being the place in work is not enough: the workshop must also hold this very car, or its
  // engine and suspension flags would describe another one.
  if (!core || !_carForOrder || _carForOrder.Get() != core->ParamsKeeper()) return;
  bool anyBroken = false;
  for (CarPart* part : _carForOrder->gameObject().GetComponentsInChildren<CarPart>(false))
    if (part->IsBroken()) anyBroken = true;
  if (core->isEngineOk && core->isSuspensionOk && !anyBroken) {
    // A repaired auction car brought back onto the lift is no new completion: no second
    // announcement, and the task list stays open for its sale.
    if (_isAuctionOrder && _status == OrderStatus::REPAIRED) return;
    engine::Log::Debug("COMPLETE");
    WIN();
    return;
  }
  // Taking a part off a repaired auction car brings it back to BROKEN, so finishing it again
  // counts as a new completion and is announced.
  _status = OrderStatus::BROKEN;
}

// A customer's car is paid for and removed, while an auction car stays in the place, marked
// REPAIRED, until it is sold. Both paths then hide the parts in the garage and return to the
// garage view.
void ParkingPlace::WIN() {
  GameUi* gui = GameUi::Of(world());
  CarConstructorCore* core = GameManager::Workshop(world());
  if (_isAuctionOrder) {
    _status = OrderStatus::REPAIRED;
    if (AuctionCarRepaired.HasListeners()) AuctionCarRepaired.Raise();
    if (gui) gui->ShowAuctionCarRepaired();
  } else {
    // Paid once: the place lets go of the workshop's Check before anything else can raise it.
    UnsubscribeCheck();
    StaticData::SetGold(StaticData::Gold() + _reward);
    if (gui) gui->ShowRepairComplete(_reward);
    // Stops Update for this place, so the countdown cannot fail an order that has just been paid.
    _initialized = false;
    _sparePartsCost = 0;
    _worksCost = 0;
    _brokenParts.clear();
    RefreshGoldLabels(world());
    _fullDetailsPrice = 0;
    RemoveCar();
  }
  if (engine::SceneObject* garage = core ? core->GarageGO.Get() : nullptr)
    for (CarPart* part : garage->GetComponentsInChildren<CarPart>(true)) part->gameObject().SetActive(false);
  SetTaskListButtonInteractable(world(), false);
  // Listeners find a customer's place already empty here, but an auction place still holds its
  // car.
  if (RepairComplete.HasListeners()) RepairComplete.Raise(this);
  if (auto* gm = GameManager::Instance(world())) {
    gm->SwitchGameMode(GameMode::Garage);
    gm->SetDataDirty();
  }
  if (auto* ads = HxAdsManager::Instance(world())) ads->ShowInterstitial();
}

// Raises the event without failing the order; RunCountdown raises it on its own and then calls
// OrderFailed.
void ParkingPlace::Lose() {
  if (TimeEnd.HasListeners()) TimeEnd.Raise(this);
}

// Returns the gold taken so that OrderFailed can show it. The car must still be in the place when
// this runs.
int32_t ParkingPlace::ChargeMissingParts(const char* fullPriceLabel, const char* curPriceLabel, const char* diffLabel) {
  const float current = CurFullPrice();
  const float diff = _fullDetailsPrice - current;
  engine::Log::Debug(fullPriceLabel + engine::FloatToText(_fullDetailsPrice));
  if (curPriceLabel) engine::Log::Debug(curPriceLabel + engine::FloatToText(current));
  engine::Log::Debug(diffLabel + engine::FloatToText(diff));
  // A baseline of 0 means none was taken, and a car worth more than at its arrival gives a
  // negative difference; neither is charged.
  if (!(diff > 0 && _fullDetailsPrice != 0)) return 0;
  // The cast drops the fraction: 1500 at arrival and 1200.5 now differ by 299.5, and 299 is
  // charged.
  const int32_t charged = std::abs(static_cast<int32_t>(diff));
  StaticData::SetGold(StaticData::Gold() - charged);
  return charged;
}

void ParkingPlace::ClearPlace() {
  // Comes first because it prices the parts still on the car and needs _fullDetailsPrice, both of
  // which are gone further down.
  ChargeMissingParts("FullDetailsPrice: ", nullptr, "goldDiff: ");
  RefreshGoldLabels(world());
  _initialized = false;
  _sparePartsCost = 0;
  _worksCost = 0;
  _brokenParts.clear();
  _isAuctionOrder = false;
  StopSelling();
  _fullDetailsPrice = 0;
  UnsubscribeCheck();
  RemoveCar();
  SetTaskListButtonInteractable(world(), false);
}

void ParkingPlace::OrderFailed() {
  GameUi* gui = GameUi::Of(world());
  // The charge is worked out while the car still exists, then passed to the failure screen.
  const int32_t charged = ChargeMissingParts("FullDetailsPrice 2: ", "CurFullPrice() 2: ", "goldDiff 2: ");
  if (gui) gui->ShowOrderFailed(charged);
  RefreshGoldLabels(world());
  _initialized = false;
  _sparePartsCost = 0;
  _worksCost = 0;
  _brokenParts.clear();
  // The workshop view is reset only when the failed car is the one in work: a car that runs out
  // on the car park must not pull the player off another car on the lift.
  const bool inWork = InWorkshop();
  RemoveCar();
  if (inWork) {
    if (gui) gui->ShowScreen(ScreenType::MainScreen);
    if (auto* gm = GameManager::Instance(world())) gm->SwitchGameMode(GameMode::Garage);
  }
  RefreshGoldLabels(world());
  _isAuctionOrder = false;
  StopSelling();
  // Uses the answer taken earlier, since InWorkshop would turn false as soon as currentSlotInWork
  // is cleared.
  if (inWork) {
    if (ParkingManager* manager = ParkingManager::Instance(world())) manager->currentSlotInWork = nullptr;
    SetTaskListButtonInteractable(world(), false);
  }
  _fullDetailsPrice = 0;
  UnsubscribeCheck();
}

// If the countdown fails the order in this frame, the rest still runs harmlessly: OrderFailed has
// stopped any sale, so RunSale returns at once.
void ParkingPlace::Update() {
  if (!_initialized) return;
  RunCountdown();
  if (TimerUpdate.HasListeners()) TimerUpdate.Raise(_timeProgress);
  RunSale();
}

void ParkingPlace::RunCountdown() {
  if (_isAuctionOrder) return;
  // The frame that crosses zero still returns, and the failure follows a frame later: 0.01 left
  // minus 0.016 gives -0.006, which the next call resets to 0 before failing the order.
  if (_timeProgress > 0) {
    _timeProgress -= world().time().deltaTime;
    return;
  }
  _timeProgress = 0;
  if (TimeEnd.HasListeners()) {
    engine::Log::Debug("ChooseCurrentOrder");
    // Raised before OrderFailed, so listeners can still read the car and the reward.
    TimeEnd.Raise(this);
  }
  OrderFailed();
  _initialized = false;
}

void ParkingPlace::RunSale() {
  if (!_isSelling) return;
  // The sale runs on the wall clock, so it goes on while the game is paused or closed.
  _progressSellTime = SaleTimeLeft();
  // A sale that ran out while the game was closed is paid here, on the first update after Restore.
  if (_progressSellTime <= 0) SellCar();
}

// With a limit of 7200 and a start 1800 seconds ago, 5400 remain. An overdue sale gives a negative
// number, which RunSale treats as finished.
float ParkingPlace::SaleTimeLeft() const {
  // A place that sells nothing has no sale start to measure from.
  return _isSelling ? _sellTimeLimit - static_cast<float>(WallClock::Now().SecondsSince(_startSelling)) : 0;
}

void ParkingPlace::StartSelling(int sellPrice) {
  _isSelling = true;
  _finalSellPrice = static_cast<float>(sellPrice);
  _startSelling = WallClock::Now();
  engine::Log::Debug("DateTime.Now: " + _startSelling.ToString());
  // The upper bound is exclusive, so the draw is 1 to 24; a 3 becomes 10800 seconds.
  const int hours = world().random().Range(1, 25);
  _progressSellTime = _sellTimeLimit = static_cast<float>(hours * 3600);
  ScheduleSaleNotice(_progressSellTime);
  // With the handler gone, a Check can no longer change the status of the car being sold or call
  // WIN for it.
  UnsubscribeCheck();
  LeaveLift();
  MarkDataDirty(world());
}

// Scheduling and cancelling must build the same key, so the object's name has to stay the same
// during a sale and differ from place to place.
std::string ParkingPlace::SaleNoticeKey() const { return "sale-" + gameObject().name(); }

void ParkingPlace::ScheduleSaleNotice(float seconds) {
  if (auto* notifications = Hx_Notifications::instance(world())) {
    ParametersKeeper* car = _carForOrder.Get();
    notifications->SendNotification(SaleNoticeKey(), "", (car ? car->ShowedName : std::string()) + " is sold!",
                                    static_cast<int>(seconds));
  }
}

// Also called where no sale may be running; the notice is then left alone.
void ParkingPlace::StopSelling() {
  // A sale that ends before its time takes its "is sold!" notice back with it.
  if (_isSelling)
    if (auto* notifications = Hx_Notifications::instance(world())) notifications->CancelNotification(SaleNoticeKey());
  _isSelling = false;
}

void ParkingPlace::SellCar() {
  // The price was stored as a float, which holds whole numbers exactly up to 16777216; beyond that
  // it may be off by a little.
  StaticData::SetGold(StaticData::Gold() + static_cast<int32_t>(_finalSellPrice));
  _initialized = false;
  _sparePartsCost = 0;
  _worksCost = 0;
  _brokenParts.clear();
  // Read before currentSlotInWork is cleared below, because two later steps depend on it.
  const bool inWork = InWorkshop();
  RemoveCar();
  if (inWork)
    if (auto* ui = GameUi::Of(world())) ui->ShowScreen(ScreenType::MainScreen);
  RefreshGoldLabels(world());
  _isAuctionOrder = false;
  // Cleared directly rather than through StopSelling: the sale has run its full time, so there is
  // no early notice to take back.
  _isSelling = false;
  _fullDetailsPrice = 0;
  if (inWork) {
    if (ParkingManager* manager = ParkingManager::Instance(world())) manager->currentSlotInWork = nullptr;
    SetTaskListButtonInteractable(world(), false);
  }
  MarkDataDirty(world());
}

void ParkingPlace::SoldNow() {
  _initialized = false;
  _sparePartsCost = 0;
  _worksCost = 0;
  _isAuctionOrder = false;
  StopSelling();
  _brokenParts.clear();
  // Must precede RemoveCar: OnLift compares the workshop's car with _carForOrder, and once that is
  // null the lift would not be cleared.
  LeaveLift();
  RemoveCar();
  UnsubscribeCheck();
  MarkDataDirty(world());
}

// Plain values come first and the car last. The place becomes active only once its car has been
// rebuilt; the early returns skip that step.
void ParkingPlace::Restore(const ParkingSaveData& _saveOrder) {
  _orderDifficulty = _saveOrder._orderDifficulty;
  _timeLimit = _saveOrder._timeLimit;
  _timeProgress = _saveOrder._timeProgress;
  _reward = _saveOrder._reward;
  _bought = _saveOrder._bought;
  _ownerAvatarIndex = _saveOrder._ownerAvatarIndex;
  _sparePartsCost = _saveOrder._sparePartsCost;
  _worksCost = _saveOrder._worksCost;
  _isAuctionOrder = _saveOrder._isAuctionOrder;
  _status = _saveOrder._status;
  _breakingList = _saveOrder._breakingList.items;
  // Only a car can be on sale: a record that sells an empty place has nothing left to pay for.
  _isSelling = _saveOrder._isSelling && _saveOrder._carForOrder.has_value();
  _finalSellPrice = _saveOrder._finalSellPrice;
  _startSelling = _saveOrder._startSelling;
  _sellTimeLimit = _saveOrder._sellTimeLimit;
  _fullDetailsPrice = _saveOrder._fullDetailsPrice;
  // The sale went on while the game was closed.
  _progressSellTime = SaleTimeLeft();
  if (!_saveOrder._carForOrder) return;
  CarConstructorCore* core = GameManager::Workshop(world());
  engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  const std::string& carName = _saveOrder._carForOrder->CarName;
  ParametersKeeper* model = cars ? FindCarTemplate(*cars, carName) : nullptr;
  if (!model) {
    engine::Log::Errorf("The saved parking place holds the car \"{}\", which no car model has; the place stays empty",
                        carName);
    // Without its car the sale must not go on to pay, so it ends here along with its notice.
    StopSelling();
    return;
  }
  RemoveCar();
  _carForOrder = &CopyCarModel(*model);
  _isEmpty = false;
  core->PreBuildCar(_carForOrder.Get());
  // Follows PreBuildCar and replaces _brokenParts with the parts the record lists as broken.
  CarRestore(_saveOrder);
  SubscribeCheck();
  _initialized = true;
  // The notice of a sale still running comes back into the game from where the last run left it.
  if (_isSelling && _progressSellTime > 0) ScheduleSaleNotice(_progressSellTime);
}

// An empty place leaves the car record unset, which is how Restore knows to stop early.
// _initialized is not copied, since Restore derives it from whether the car could be rebuilt.
ParkingSaveData ParkingPlace::ToSaveData() const {
  ParkingSaveData saved;
  if (const ParametersKeeper* car = _carForOrder.Get()) {
    // A parked car is hidden, and so is the body of the car in work while the player unmounts:
    // a part counts by its own active flag, or a reload would forget which parts are broken.
    CarConstructorCore* core = GameManager::Workshop(world());
    for (const CarPart* part : PartsSavedOnCar(*car, core ? core->GarageGO.Get() : nullptr))
      if (part->IsBroken()) saved._brokenParts.push_back(CartPartSaveData(*part));
    saved._carForOrder.emplace(*car);
  }
  saved._orderDifficulty = _orderDifficulty;
  saved._timeLimit = _timeLimit;
  saved._timeProgress = _timeProgress;
  saved._reward = _reward;
  saved._bought = _bought;
  saved._starTime = _starTime;
  saved._ownerAvatarIndex = _ownerAvatarIndex;
  saved._sparePartsCost = _sparePartsCost;
  saved._worksCost = _worksCost;
  saved._isAuctionOrder = _isAuctionOrder;
  saved._breakingList.items = _breakingList;
  saved._status = _status;
  saved._isSelling = _isSelling;
  saved._finalSellPrice = _finalSellPrice;
  saved._startSelling = _startSelling;
  saved._progressSellTime = _progressSellTime;
  saved._sellTimeLimit = _sellTimeLimit;
  saved._fullDetailsPrice = _fullDetailsPrice;
  return saved;
}

void ParkingPlace::CarRestore(const ParkingSaveData& _saveOrder) {
  if (!_carForOrder || !_saveOrder._carForOrder) return;
  _brokenParts = RestoreCarFromRecord(*_carForOrder, *_saveOrder._carForOrder, _saveOrder._brokenParts);
}

// Passing true for b keeps the part; a null part is ignored.
void ParkingPlace::RemovePart(engine::SceneObject* part, bool b) {
  if (!b && part) world().Destroy(*part);
}

void ParkingPlace::ChooseCurrentOrder() { engine::Log::Debug("ChooseCurrentOrder"); }

void ParkingPlace::ToRepair() { SelectCarInWorkshop(world(), _carForOrder.Get()); }

}  // namespace wrenchly
