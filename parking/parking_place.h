#pragma once
// One slot of the player's car park. It holds at most one car in work: a customer's car taken
// over from an accepted order (with a countdown and a reward) or a car won at an auction (no
// countdown; repaired to be sold). It listens to the workshop for the end of the repair, pays or
// marks the car repaired, fails the order when time runs out (charging for parts that went
// missing), runs the timed dealer sale, and rebuilds itself from the save file.
#include <cstdint>
#include <string>
#include <vector>

#include "core/wall_clock.h"
#include "engine/scene/scene.h"
#include "orders/order_type.h"
#include "parking/order_status.h"

namespace wrenchly {

class AuctionSlot;
class CarPart;
class Order;
class ParametersKeeper;
struct ParkingSaveData;

class ParkingPlace : public engine::Component {
  WRENCHLY_COMPONENT(ParkingPlace)
 public:
  using OrderStatus = wrenchly::OrderStatus;

  void Fields(engine::FieldList& f) override;
  void Update() override;
  void OnDestroy() override;

  // Parks a customer's car: the place takes the order's car over and sends it to the workshop
  // a second later.
  void Init(Order* order);
  // Parks a car won at an auction: a new copy of the lot's car model with the lot's parts broken,
  // repaired to be sold, without a countdown.
  void Init(const AuctionSlot& slot);
  void Restore(const ParkingSaveData& _saveOrder);
  // What the save file keeps of the place and its car.
  ParkingSaveData ToSaveData() const;
  void CarRestore(const ParkingSaveData& _saveOrder);
  void RemovePart(engine::SceneObject* part, bool b);
  void SetBrokenDetails(Order* order);
  void SetBrokenDetails(const AuctionSlot& slot);
  void SetTimer(Order* order);
  void SetReward(Order* order);
  // The handler on the workshop's Check event: pays (or marks repaired) when the car in work
  // is complete and nothing on it is broken.
  void CheckComplete();
  void WIN();
  void Lose();
  void OrderFailed();
  // Empties the place on the player's request, charging for parts that went missing.
  void ClearPlace();
  float CurFullPrice() const;
  // The timed dealer sale: 1 to 24 hours of wall-clock time, going on while the game is closed.
  // The car leaves the lift if it stands there; another car on the lift stays.
  void StartSelling(int sellPrice);
  void SellCar();
  // The car was sold on the spot (the sell screen paid for it): the place is free again and sells
  // nothing more, and a car sold off the lift leaves it. Its status and the workshop's place in
  // work stay as they were.
  void SoldNow();
  void ChooseCurrentOrder();
  void ToRepair();

  engine::Event<ParkingPlace*> RepairComplete;
  engine::Event<ParkingPlace*> TimeEnd;
  engine::Event<> AuctionCarRepaired;
  engine::Event<float> TimerUpdate;

  float PlacePrice() const { return _placePrice; }
  OrderType OrderDifficulty() const { return _orderDifficulty; }
  float TimeLimit() const { return _timeLimit; }
  float TimeProgress() const { return _timeProgress; }
  void SetTimeProgress(float t) { _timeProgress = t; }
  ParametersKeeper* CarForOrder() const;
  const std::vector<engine::Ref<CarPart>>& BrokenParts() const { return _brokenParts; }
  int32_t Reward() const { return _reward; }
  int32_t SellPrice() const { return _sellPrice; }
  bool Initialized() const { return _initialized; }
  DateTime StarTime() const { return _starTime; }
  bool Bought() const { return _bought; }
  void SetBought(bool b) { _bought = b; }
  bool IsEmpty() const { return _isEmpty; }
  int32_t OwnerAvatarIndex() const { return _ownerAvatarIndex; }
  int32_t SparePartsCost() const { return _sparePartsCost; }
  int32_t WorksCost() const { return _worksCost; }
  bool IsAuctionOrder() const { return _isAuctionOrder; }
  OrderStatus Status() const { return _status; }
  void SetStatus(OrderStatus s) { _status = s; }
  const std::vector<std::string>& BreakingList() const { return _breakingList; }
  bool IsSelling() const { return _isSelling; }
  float FinalSellPrice() const { return _finalSellPrice; }
  DateTime StartSellingTime() const { return _startSelling; }
  float ProgressSellTime() const { return _progressSellTime; }
  float SellTimeLimit() const { return _sellTimeLimit; }
  float FullDetailsPrice() const { return _fullDetailsPrice; }

 private:
  // The charge for parts that left the car since it arrived; logs with the given labels.
  int32_t ChargeMissingParts(const char* fullPriceLabel, const char* curPriceLabel, const char* diffLabel);
  // The car leaves the place: it is destroyed and the place is free from this moment on.
  void RemoveCar();
  void SubscribeCheck();
  void UnsubscribeCheck();
  // Whether the workshop is working on this place's car right now.
  bool InWorkshop() const;
  // Whether this place's car stands on the lift right now.
  bool OnLift() const;
  // A sold car leaves the lift when it stands there, and the workshop is left with no car.
  void LeaveLift();
  // The customer's countdown and the sale's, once a frame.
  void RunCountdown();
  void RunSale();
  void StopSelling();
  std::string SaleNoticeKey() const;
  void ScheduleSaleNotice(float seconds);
  // Seconds until the running sale pays, on the wall clock; 0 without a sale.
  float SaleTimeLeft() const;

  float _placePrice = 0;
  OrderType _orderDifficulty = OrderType::Simple;
  float _timeLimit = 0;
  float _timeProgress = 0;
  engine::Ref<ParametersKeeper> _carForOrder;
  std::vector<engine::Ref<CarPart>> _brokenParts;
  int32_t _reward = 0;
  int32_t _sellPrice = 0;
  bool _initialized = false;
  DateTime _starTime;
  bool _inWork = false;
  bool _bought = false;
  bool _isEmpty = true;
  bool _stopTimer = false;
  int32_t _ownerAvatarIndex = 0;
  int32_t _sparePartsCost = 0;
  int32_t _worksCost = 0;
  bool _isAuctionOrder = false;
  OrderStatus _status = OrderStatus::BROKEN;
  std::vector<std::string> _breakingList;
  bool _isSelling = false;
  float _finalSellPrice = 0;
  DateTime _startSelling;
  float _progressSellTime = 0;
  float _sellTimeLimit = 0;
  float _fullDetailsPrice = 0;
  bool _checkSubscribed = false;
};

}  // namespace wrenchly
