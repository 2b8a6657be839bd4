/*
 * Runs the round of an auction: a countdown, three lots drawn from the car models, and a buy that
 * settles one lot by chance. CreateAuc starts a round by clearing the old lots, drawing the
 * admitted car tiers, refilling the countdown and letting SetSlots pick cars by price against the
 * player's money. OnBuy settles a lot, parks a won car, tells the lot's card, and ends in
 * CreateAuc. The current lot is either one of the offered lots or null, and the code that replaces
 * lots keeps it so.
 */
#include "auctions/auction.h"

#include <algorithm>
#include <cmath>

#include "auctions/auction_manager.h"
#include "auctions/auction_screen.h"
#include "auctions/lot_parking.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/tutorial_progress.h"
#include "engine/audio/audio_source.h"
#include "engine/core/text_format.h"
#include "engine/scene/scene_interface.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

LotParking* LotParking::Of(const engine::World& world) { return engine::SceneInterface<LotParking>(world); }

SaveAuc::SaveAuc(const Auction& auction)
    : _tier(auction.Tier()), _timeLimit(auction.TimeLimit()), _timeProgress(auction.TimeProgress()) {
  for (const auto& slot : auction.AuctionSlots()) _auctionSlots.push_back(slot->ToSave());
}

void Auction::Fields(engine::FieldList& f) {
  f("_tier", _tier);
  f("_tierDeviation", _tierDeviation);
  f("_timeLimit", _timeLimit);
  f("_timeProgress", _timeProgress);
}

AuctionSlot* Auction::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(_auctionSlots.size())) return nullptr;
  return _auctionSlots[static_cast<size_t>(index)].get();
}

// Accepts only a lot on offer; a pointer that matches none leaves no current lot. `slot` is
// compared but not dereferenced, because the reset above the loop may have released the last owner
// of that lot.
void Auction::SetCurrentSlot(AuctionSlot* slot) {
  _currentSlot = nullptr;
  for (const auto& s : _auctionSlots)
    if (s.get() == slot) _currentSlot = s;
}

// Seconds, since Update subtracts the frame time: tier 2 gives 10800, which is three hours. A tier
// outside 1 to 5 gives 0, a countdown that is already over.
float Auction::GetTimeLimit() const {
  switch (_tier) {
    case 1: return 3600;
    case 2: return 10800;
    case 3: return 21600;
    case 4: return 43200;
    case 5: return 86400;
    default: return 0;
  }
}

void Auction::CreateAuc() {
  _tiresForAuc.clear();
  _tempTiresForAuc.clear();
  _auctionSlots.clear();
  // The lot bid on belongs to the lots just replaced: a buy before the next bid must not
  // resolve a lot that is no longer offered.
  _currentSlot = nullptr;
  // Ascending order matters: SetSlots takes the first admitted tier, so the lowest one that passes
  // its draw supplies the cars.
  for (int tier = 1; tier <= 5; ++tier) GetPossibleTires(tier);
  _timeProgress = GetTimeLimit();
  SetSlots();
}

void Auction::GetPossibleTires(int tier) {
  const size_t distance = static_cast<size_t>(std::abs(_tier - tier));
  // For an auction of tier 3, car tier 1 is at distance 2 and has a chance of 0.5, tier 2 is at
  // distance 1 and has 0.75. The check keeps the index inside the table when the auction's tier
  // lies outside 1 to 5.
  if (distance >= _chances.size()) return;
  if (_chances[distance] > world().random().Value()) _tempTiresForAuc.push_back(tier);
}

std::vector<ParametersKeeper*> Auction::CarTemplates() const {
  std::vector<ParametersKeeper*> models;
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  if (!cars) return models;
  for (ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject())) models.push_back(car);
  return models;
}

std::vector<ParametersKeeper*> Auction::TemplatesOfTier(int tier) const {
  std::vector<ParametersKeeper*> out;
  for (ParametersKeeper* car : CarTemplates())
    if (car->Tier() == tier) out.push_back(car);
  return out;
}

std::vector<ParametersKeeper*> Auction::NearMoney(const std::vector<ParametersKeeper*>& candidates, int32_t money) {
  const float gold = static_cast<float>(money);
  // Both branches give 500 at 2500 money, so the window grows without a jump. With 10000 money it
  // is 2000, and cars from 8000 to 12000 count as near.
  const float threshold = money >= 2500 ? gold * 0.2f : 500.0f;
  std::vector<ParametersKeeper*> near;
  for (ParametersKeeper* car : candidates)
    if (std::fabs(static_cast<float>(car->BasePrice()) - gold) <= threshold) near.push_back(car);
  return near.empty() ? candidates : near;
}

// Takes the list by value so that sorting does not disturb the caller's scene order, on which
// SetSlots relies for its third lot. An empty list gives null.
ParametersKeeper* Auction::Affordable(std::vector<ParametersKeeper*> candidates, int32_t money, int32_t smax) {
  if (candidates.empty()) return nullptr;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ParametersKeeper* a, const ParametersKeeper* b) { return a->BasePrice() < b->BasePrice(); });
  const double ceiling = smax;
  for (ParametersKeeper* car : candidates) {
    const double price = car->BasePrice();
    const double gap = std::fabs(price - ceiling);
    // The gap is measured from `smax`, not from the money. With smax 4000 and money 1000, a car at
    // 3000 fails (gap 1000, half the money 500), while one at 3600 passes (gap 400). A car above
    // the ceiling also passes when its gap is below half the ceiling, so 5000 would do.
    if ((price > ceiling && ceiling * 0.5 > gap) || static_cast<double>(money) * 0.5 > gap) return car;
  }
  engine::Log::Debugf("No affordable car among {} candidates", candidates.size());
  return candidates.back();
}

void Auction::SetAuctionSlots(std::vector<std::shared_ptr<AuctionSlot>> slots) {
  _auctionSlots = std::move(slots);
  // The current lot survives only if the new list still holds it.
  SetCurrentSlot(_currentSlot.get());
}

void Auction::SetSlots() {
  if (_tempTiresForAuc.empty()) {
    engine::Log::Errorf("The auction of tier {} admits no car tier and offers no lots", _tier);
    return;
  }
  const int tier = _tempTiresForAuc.front();
  std::vector<ParametersKeeper*> candidates = TemplatesOfTier(tier);
  if (candidates.empty()) {
    engine::Log::Errorf("No car model of tier {}: the auction of tier {} offers no lots", tier, _tier);
    return;
  }
  const std::vector<ParametersKeeper*> near = NearMoney(candidates, StaticData::Gold());
  // The three picks are made independently, so one model can fill more than one lot. The tier's
  // list is known not to be empty here, which keeps the index, the pointers and front() valid.
  const ParametersKeeper* chosen[kLotCount] = {
      near[static_cast<size_t>(world().random().Range(0, static_cast<int>(near.size())))],
      Affordable(candidates, StaticData::Gold(), StaticData::Smax()), candidates.front()};
  for (int id = 0; id < kLotCount; ++id)
    _auctionSlots.push_back(std::make_shared<AuctionSlot>(*chosen[id], *this, id));
  // A shuffle from the back hides which rule chose which lot. The tutorial keeps the order, so its
  // first lot stays the one priced near the money.
  if (!TutorialProgress::Running(world()))
    for (int n = static_cast<int>(_auctionSlots.size()); n >= 2; --n)
      std::swap(_auctionSlots[static_cast<size_t>(world().random().Range(0, n))],
                _auctionSlots[static_cast<size_t>(n - 1)]);
  // The shuffle moved the lots, and OnBuy finds a lot's card by its id, so the ids must match the
  // positions again.
  for (size_t i = 0; i < _auctionSlots.size(); ++i) _auctionSlots[i]->id = static_cast<int32_t>(i);
}

void Auction::OnBuy() {
  engine::Log::Debug("OnBuy");
  if (_auctionSlots.empty()) {
    engine::Log::Warning("The auction has no lots to buy");
    return;
  }
  float r = world().random().Value();
  // A buy without a bid falls to the first lot.
  if (!_currentSlot) _currentSlot = _auctionSlots.front();
  if (TutorialProgress::Running(world())) {
    _currentSlot = _auctionSlots.front();
    // Below any chance from 0 up, so the tutorial's buy wins.
    r = -1;
  }
  LotParking* parking = LotParking::Of(world());
  GameUi* ui = GameUi::Of(world());
  const int freeSlot = parking ? parking->GetFreeSlot() : -1;
  // The place was free at the bid; should it have been taken since, the car would have nowhere
  // to go, so the buy waits until the player frees or buys one.
  if (freeSlot < 0) {
    engine::Log::Warning("No free parking place for the auction car; the buy waits");
    SetShown(ui ? ui->NoParkingPlacePopupObject() : nullptr, true);
    return;
  }
  // Holds the lot through the rest of the buy, whatever happens to the list and the current lot.
  std::shared_ptr<AuctionSlot> slot = _currentSlot;
  engine::Log::Debug("rnd: " + engine::FloatToText(r) + "chance " + engine::FloatToText(slot->_chance));
  const bool win = r < slot->_chance;
  GameManager* gm = GameManager::Instance(world());
  if (win) {
    // `parking` cannot be null here: without it the free place would be -1 and the buy would have
    // stopped above.
    parking->Park(freeSlot, *slot);
    if (auto* snd = gm ? gm->WinAucSnd() : nullptr) snd->Play();
    if (ui) ui->Celebrate(false);  // the win has its own sound
  } else if (auto* snd = gm ? gm->LoseAucSnd() : nullptr) {
    snd->Play();
  }
  if (AuctionScreen* screen = FindAuctionScreen(world())) {
    if (AuctionItem* card = screen->Item(slot->id)) card->OnTheEnd(win);
    if (auto* buy = screen->BuyButton()) buy->interactable = false;
    if (auto* back = screen->BackButton()) back->interactable = true;
  }
  // Last, because the card lookup above needs the id of the old lot. The card goes on showing the
  // result while the auction already holds new lots.
  CreateAuc();
}

void Auction::Update() {
  if (_timeProgress > 0) {
    _timeProgress -= world().time().deltaTime;
  } else {
    // The step that crosses zero can leave a small negative value, which this update turns into 0
    // before raising the event. TimeEnd is raised on each further update until something refills
    // the countdown.
    _timeProgress = 0;
    if (TimeEnd.HasListeners()) TimeEnd.Raise(this);
  }
  // Read after TimeEnd, so a listener that refills the countdown has the new value reported in the
  // same update.
  if (TimerUpdated.HasListeners()) TimerUpdated.Raise(_timeProgress);
}

void Auction::Restore(const SaveAuc& saveAuc) {
  _timeProgress = saveAuc._timeProgress;
  _timeLimit = saveAuc._timeLimit;
  _auctionSlots.clear();
  // A bid's choice of lot is not in the record, so a loaded auction starts with none.
  _currentSlot = nullptr;
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  engine::SceneObject* cars = core ? core->CarsContainer.Get() : nullptr;
  for (const SaveAucSlot& saved : saveAuc._auctionSlots) {
    // The save names the car and not its model, so the model is looked up again; without a cars
    // container the lot is built with a null model.
    const ParametersKeeper* model = cars ? FindCarTemplate(*cars, saved._auctionCar._carName) : nullptr;
    _auctionSlots.push_back(std::make_shared<AuctionSlot>(saved, *this, model));
  }
}

}  // namespace wrenchly
