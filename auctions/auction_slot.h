#pragma once
// One lot of an auction: a broken car drawn from the workshop's car models, what it costs to bid
// on it, the chance of winning it and what it should bring once repaired.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "auctions/auction_records.h"
#include "car/car_part.h"
#include "engine/core/event.h"

namespace wrenchly {

class Auction;
class ParametersKeeper;

// The identifying data of one broken part of a lot's car, kept apart from the model's part:
// the same members as its saved record.
struct BrokenPart : SaveAucBrokenPart {
  BrokenPart() = default;
  explicit BrokenPart(const CarPart& sourcePart);
  explicit BrokenPart(const SaveAucBrokenPart& aucBrokenPart) : SaveAucBrokenPart(aucBrokenPart) {}
  SaveAucBrokenPart ToSave() const { return *this; }
};

struct AuctionCar {
  std::string _carName;
  std::string _showedCarName;
  std::string _carSprite;
  int32_t _carPrice = 0;
  std::vector<BrokenPart> _brokenParts;

  AuctionCar() = default;
  // Copies the model's data and picks the parts that are broken on the lot's car.
  explicit AuctionCar(const ParametersKeeper& car);
  // The saved car; its picture comes from the model of the same name when there is one.
  AuctionCar(const SaveAucSlot& saveAucSlot, const ParametersKeeper* model);
  void SetBrokenParts(const ParametersKeeper& model);
};

class AuctionSlot {
 public:
  static constexpr float kMinChance = 0.1f, kMaxChance = 0.9f;

  AuctionSlot() = default;
  // A new lot for a car model: the car's parts are broken and the lot's economics set.
  AuctionSlot(const ParametersKeeper& carForAuc, Auction& owner, int id);
  // A new lot for a car described already (its broken parts chosen).
  AuctionSlot(AuctionCar car, Auction& owner, int id);
  // A saved lot of `owner`.
  AuctionSlot(const SaveAucSlot& saved, Auction& owner, const ParametersKeeper* model);

  // The broken parts' prices, with their work prices when `useWorkPrice`.
  int32_t GetBrokenPrices(bool useWorkPrice) const;
  // What the sell screen's quick sale pays for this car once repaired: its price plus the work.
  int32_t QuickSalePrice() const;
  // That sale less the current bid and the parts still to buy: what winning now earns.
  int32_t EstimatedProfit() const;
  // A bid: paid at once, it raises the next bid and the chance. `action` refreshes the lot's card.
  void OnBid(const std::function<void(AuctionSlot&)>& action);
  SaveAucSlot ToSave() const;

  Auction* owner = nullptr;
  int32_t id = 0;
  bool locked = false;
  int32_t tier = 0;
  AuctionCar _auctionCar;
  int32_t _startBid = 0;
  float _curBid = 0;
  int32_t _priceStep = 0;
  float _chance = 0;
  int32_t profit = 0;
  int32_t _bidders = 0;
  int32_t sellPrice = 0;
  int32_t biddersAmount = 0;
  engine::Event<AuctionSlot*> Bid;

 private:
  // The chance of winning at the current bid: the bid's share of the car's price, kept to
  // [0.1, 0.9] so no lot is ever certain or hopeless.
  float ChanceForBid() const;
  int32_t ProfitForBid() const;
};

}  // namespace wrenchly
