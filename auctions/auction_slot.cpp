/*
 * Prices a lot, keeps it and takes bids on it. For a new lot, the car's broken parts are drawn
 * first, and the constructor then derives the bid, step, chance, sale price and profit from the
 * car's price and those parts. OnBid takes the money, raises the bid and refreshes the chance and
 * profit before telling the auction and the screen. Saving and restoring copy these figures as
 * they stand and draw or compute nothing again.
 */
#include "auctions/auction_slot.h"

#include <algorithm>

#include "auctions/auction.h"
#include "auctions/auction_screen.h"
#include "auctions/lot_parking.h"
#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/tutorial_progress.h"
#include "engine/core/text_format.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

// The values fill the saved record by position, so their order has to follow the order of its
// members.
BrokenPart::BrokenPart(const CarPart& p)
    : SaveAucBrokenPart{p.showedname,    p.EngineType,        p.SuspensionType, p.BodyType,
                        p.parttype,      p.bodyparttype,      p.suspensionparttype, p.engineparttype,
                        p.location,      p.opendirection,     p.Price,          p.WorkPrice()} {}

AuctionCar::AuctionCar(const ParametersKeeper& car)
    : _carName(car.CarName), _showedCarName(car.ShowedName), _carSprite(car.carSprite), _carPrice(car.BasePrice()) {
  SetBrokenParts(car);
}

// Price and parts come from the record, not the model, so a restored lot keeps its figures even if
// the model has changed. Without a model only the picture is empty.
AuctionCar::AuctionCar(const SaveAucSlot& saved, const ParametersKeeper* model)
    : _carName(saved._auctionCar._carName),
      _showedCarName(saved._auctionCar._showedCarName),
      _carSprite(model ? model->carSprite : std::string()),
      _carPrice(saved._auctionCar._carPrice) {
  for (const SaveAucBrokenPart& part : saved._auctionCar._brokenParts) _brokenParts.emplace_back(part);
}

void AuctionCar::SetBrokenParts(const ParametersKeeper& model) {
  engine::World& world = model.world();
  // The upper bound is exclusive, as the index draw below relies on: 5 to 15 parts, or fewer when
  // the car has fewer candidates.
  int count = world.random().Range(5, 16);
  // Read before the note at the end of this method, which reports the car as created. The
  // tutorial's car gets two broken parts, both from the suspension.
  const bool tutorialCar = TutorialProgress::Running(world) && !TutorialProgress::Of(world)->IsTutorCarCreated();
  std::vector<const CarPart*> candidates;
  for (const CarPart* part : model.gameObject().GetComponentsInChildren<CarPart>(true)) {
    if (part->parttype == CarPart::PartType::BodyPart) continue;
    if (tutorialCar && part->parttype != CarPart::PartType::SuspensionPart) continue;
    candidates.push_back(part);
  }
  if (tutorialCar) count = 2;
  // Only the lot remembers which parts are broken: the model stays whole, so the customers'
  // cars copied from it later carry no faults of an auction's car. The won car is broken from
  // this list when it is parked.
  _brokenParts.clear();
  // Each drawn part leaves the candidates, so none is broken twice, and the loop ends early when
  // they run out.
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const int index = world.random().Range(0, static_cast<int>(candidates.size()));
    _brokenParts.emplace_back(*candidates[static_cast<size_t>(index)]);
    candidates.erase(candidates.begin() + index);
  }
  if (auto* tutor = TutorialProgress::Of(world)) tutor->NoteTutorCarCreated();
}

AuctionSlot::AuctionSlot(const ParametersKeeper& carForAuc, Auction& auction, int lotId)
    : AuctionSlot(AuctionCar(carForAuc), auction, lotId) {}

AuctionSlot::AuctionSlot(AuctionCar car, Auction& auction, int lotId) : id(lotId), _auctionCar(std::move(car)) {
  const float carPrice = static_cast<float>(_auctionCar._carPrice);
  // Half the broken parts' price comes off the car's price, but the start is at least a tenth of
  // that price. A car of 10000 with parts worth 3000 starts at 8500; with parts worth 19000 it
  // would be 500, so it is raised to 1000.
  _startBid = _auctionCar._carPrice - GetBrokenPrices(false) / 2;
  if (carPrice * 0.1f > static_cast<float>(_startBid)) _startBid = static_cast<int32_t>(carPrice * 0.1f);
  _curBid = static_cast<float>(_startBid);
  _priceStep = static_cast<int32_t>(carPrice * 0.05f);
  _chance = ChanceForBid();
  // Fixed here from the starting bid and needed by ProfitForBid below. With a bid of 8500, parts
  // of 3000 and work of 500 it is 12000, so the first profit is 500, the work alone.
  sellPrice = static_cast<int32_t>(_curBid + static_cast<float>(GetBrokenPrices(true)));
  owner = &auction;
  profit = ProfitForBid();
  biddersAmount = auction.world().random().Range(1, 11);
}

AuctionSlot::AuctionSlot(const SaveAucSlot& s, Auction& auction, const ParametersKeeper* model)
    : owner(&auction),
      id(s.id),
      locked(s.locked),
      tier(s.tier),
      _auctionCar(s, model),
      _startBid(s._startBid),
      _curBid(s._curBid),
      _priceStep(s._priceStep),
      _chance(s._chance),
      profit(s.profit),
      _bidders(s._bidders),
      sellPrice(s.sellPrice),
      biddersAmount(s.biddersAmount) {}

// The picture is left out, since loading takes it from the car's model.
SaveAucSlot AuctionSlot::ToSave() const {
  SaveAucSlot s;
  s.id = id;
  s.locked = locked;
  s.tier = tier;
  s._auctionCar._carName = _auctionCar._carName;
  s._auctionCar._showedCarName = _auctionCar._showedCarName;
  s._auctionCar._carPrice = _auctionCar._carPrice;
  for (const BrokenPart& part : _auctionCar._brokenParts) s._auctionCar._brokenParts.push_back(part.ToSave());
  s._startBid = _startBid;
  s._curBid = _curBid;
  s._priceStep = _priceStep;
  s._chance = _chance;
  s.profit = profit;
  s._bidders = _bidders;
  s.sellPrice = sellPrice;
  s.biddersAmount = biddersAmount;
  return s;
}

int32_t AuctionSlot::GetBrokenPrices(bool useWorkPrice) const {
  int32_t sum = 0;
  for (const BrokenPart& part : _auctionCar._brokenParts) sum += part._price + (useWorkPrice ? part._workPrice : 0);
  return sum;
}

// The parts' prices cancel out, leaving the car's price plus the work: 10000 + 3500 - 3000 =
// 10500.
int32_t AuctionSlot::QuickSalePrice() const {
  return _auctionCar._carPrice + GetBrokenPrices(true) - GetBrokenPrices(false);
}

// Unlike the stored profit, this starts from the car's price and not from sellPrice. In the same
// example it gives 10500 - 8500 - 3000 = -1000, so it can be negative.
int32_t AuctionSlot::EstimatedProfit() const {
  return static_cast<int32_t>(static_cast<float>(QuickSalePrice()) - _curBid -
                              static_cast<float>(GetBrokenPrices(false)));
}

float AuctionSlot::ChanceForBid() const {
  // A car without a price (bad content) has no share to compute: the lowest chance.
  if (_auctionCar._carPrice <= 0) return kMinChance;
  return std::clamp(_curBid / static_cast<float>(_auctionCar._carPrice), kMinChance, kMaxChance);
}

// sellPrice stays put while the bid rises, so each bid lowers the profit by one price step.
int32_t AuctionSlot::ProfitForBid() const {
  return static_cast<int32_t>(static_cast<float>(sellPrice) - _curBid - static_cast<float>(GetBrokenPrices(false)));
}

// Both refusals, no parking place and too little money, come before anything changes, so a refused
// bid leaves the lot and the money as they were.
void AuctionSlot::OnBid(const std::function<void(AuctionSlot&)>& action) {
  if (!owner) return;
  const engine::World& world = owner->world();
  GameUi* gui = GameUi::Of(world);
  engine::Log::Debug("OnBid 1");
  LotParking* parking = LotParking::Of(world);
  if (!parking || parking->GetFreeSlot() == -1) {
    SetShown(gui ? gui->NoParkingPlacePopupObject() : nullptr, true);
    return;
  }
  engine::Log::Debug("OnBid 2");
  // Taken before the bid is raised below: the player pays the current bid, not the next one.
  const int32_t price = static_cast<int32_t>(_curBid);
  // A bid is paid in full: one the money does not cover is refused rather than taking
  // whatever money is left.
  if (StaticData::Gold() < price) {
    engine::Log::Debugf("A bid of {} is more than the money ({})", price, StaticData::Gold());
    if (gui) SetShown(gui->NoMoneyPopup(), true);
    return;
  }
  StaticData::SetGold(StaticData::Gold() - price);
  if (gui) gui->UpdateGoldLabels();
  AuctionScreen* screen = FindAuctionScreen(world);
  if (screen) {
    if (auto* buy = screen->BuyButton()) buy->interactable = true;
    if (auto* back = screen->BackButton()) back->interactable = false;
  }
  // The bid goes up first because both calculations read it. With a step of 500, 8500 becomes
  // 9000, the chance goes from 0.85 to 0.9 and the profit from 500 to 0.
  _curBid += static_cast<float>(_priceStep);
  _chance = ChanceForBid();
  profit = ProfitForBid();
  owner->SetCurrentSlot(this);
  if (screen) screen->DisableSlots(screen->Item(id));
  if (action) action(*this);
}

}  // namespace wrenchly
