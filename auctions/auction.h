#pragma once
// One auction of the map: a tier from 1 to 5, a countdown, and three lots of broken cars. The
// player bids on one lot, then buys: a draw against the lot's chance decides whether the car
// comes to the car park. Every buy attempt, won or lost, draws three new lots and restarts the
// countdown.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "auctions/auction_records.h"
#include "auctions/auction_slot.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class ParametersKeeper;

class Auction : public engine::Component {
  WRENCHLY_COMPONENT(Auction)
 public:
  using AuctionSlot = wrenchly::AuctionSlot;
  using AuctionCar = wrenchly::AuctionCar;
  using BrokenPart = wrenchly::BrokenPart;
  static constexpr int kLotCount = 3;

  void Fields(engine::FieldList& f) override;
  void Update() override;

  // New lots and a full countdown.
  void CreateAuc();
  float GetTimeLimit() const;
  // Admits the car tier `tier` with the chance its distance from the auction's tier gives.
  void GetPossibleTires(int tier);
  void SetSlots();
  // Resolves the lot bid on (the auction screen's buy button).
  void OnBuy();
  void Restore(const SaveAuc& saveAuc);
  void ToParking() {}

  int32_t Tier() const { return _tier; }
  void SetTier(int32_t t) { _tier = t; }
  float TimeLimit() const { return _timeLimit; }
  void SetTimeLimit(float t) { _timeLimit = t; }
  float TimeProgress() const { return _timeProgress; }
  void SetTimeProgress(float t) { _timeProgress = t; }
  const std::vector<std::shared_ptr<AuctionSlot>>& AuctionSlots() const { return _auctionSlots; }
  void SetAuctionSlots(std::vector<std::shared_ptr<AuctionSlot>> slots);
  AuctionSlot* Slot(int index) const;
  AuctionSlot* CurrentSlot() const { return _currentSlot.get(); }
  void SetCurrentSlot(AuctionSlot* slot);
  const std::vector<int32_t>& AdmittedTiers() const { return _tempTiresForAuc; }

  // Lot 0's candidates: the cars priced near the money (within a fifth of it, or 500 below
  // 2500 money); all of them when none is.
  static std::vector<ParametersKeeper*> NearMoney(const std::vector<ParametersKeeper*>& candidates, int32_t money);
  // Lot 1: the cheapest car within reach of the price ceiling or of half the money, else the
  // most expensive one.
  static ParametersKeeper* Affordable(std::vector<ParametersKeeper*> candidates, int32_t money, int32_t smax);

  engine::Event<Auction*> TimeEnd;
  engine::Event<float> TimerUpdated;

 private:
  // Every car model under the workshop's cars container (copies made for orders and parking
  // places are cars, not models), in scene order.
  std::vector<ParametersKeeper*> CarTemplates() const;
  std::vector<ParametersKeeper*> TemplatesOfTier(int tier) const;

  int32_t _tier = 1;
  std::array<float, 5> _chances = {1.0f, 0.75f, 0.5f, 0.25f, 0.1f};
  int32_t _tierDeviation = 0;
  std::vector<int32_t> _tiresForAuc;
  std::vector<std::shared_ptr<AuctionSlot>> _auctionSlots;
  std::shared_ptr<AuctionSlot> _currentSlot;
  std::vector<int32_t> _tempTiresForAuc;
  float _timeLimit = 0;
  float _timeProgress = 0;
};

}  // namespace wrenchly
