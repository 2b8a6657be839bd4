#pragma once
// A customer's repair job on the orders board: a copy of a car model with some parts broken,
// the customer's complaints, the reward and its two shares, the customer's portrait and a
// countdown in game time. The board gives an order a new job whenever the old one is accepted
// or runs out.
#include <cstdint>
#include <string>
#include <vector>

#include "core/wall_clock.h"
#include "engine/scene/scene.h"
#include "orders/order_type.h"

namespace wrenchly {

class CarPart;
class ParametersKeeper;
struct OrderSaveData;

class Order : public engine::Component {
  WRENCHLY_COMPONENT(Order)
 public:
  // Time allowed for a job of each difficulty, in seconds.
  static float TimeLimitFor(OrderType difficulty);

  void Fields(engine::FieldList& f) override;
  void Update() override;
  void OnDestroy() override;

  // A new job on a copy of `carForOrder`; the copy of the previous job, if the order still
  // holds one, goes.
  void Init(ParametersKeeper* carForOrder);
  void SetTimer();
  void SetBrokenDetails();
  void SetReward();
  void SetOwnerAvatar();
  // Rebuilds the job from the save file.
  void Restore(const OrderSaveData& _saveOrder);
  // What the save file keeps of the job.
  OrderSaveData ToSaveData() const;
  void CarRestore(const OrderSaveData& _saveOrder);
  void RemovePart(engine::SceneObject* part, bool b);
  void ChooseCurrentOrder();
  void WIN();
  void Lose();
  // Hands the car over to whoever takes the job (a parking place): the order no longer has it.
  ParametersKeeper* ReleaseCar();

  engine::Event<Order*> OrderChoosed;
  engine::Event<Order*> TimeEnd;
  engine::Event<float> TimerUpdate;

  OrderType OrderDifficulty() const { return _orderDifficulty; }
  void SetOrderDifficulty(OrderType t) { _orderDifficulty = t; }
  float TimeLimit() const { return _timeLimit; }
  void SetTimeLimit(float t) { _timeLimit = t; }
  float TimeProgress() const { return _timeProgress; }
  void SetTimeProgress(float t) { _timeProgress = t; }
  ParametersKeeper* CarForOrder() const;
  const std::vector<engine::Ref<CarPart>>& BrokenParts() const { return _brokenParts; }
  int32_t Reward() const { return _reward; }
  bool Initialized() const { return _initialized; }
  DateTime StarTime() const { return _starTime; }
  bool IsAuctionOrder() const { return _isAuctionOrder; }
  int32_t OwnerAvatarIndex() const { return _ownerAvatarIndex; }
  int32_t SparePartsCost() const { return _sparePartsCost; }
  int32_t WorksCost() const { return _worksCost; }
  const std::vector<std::string>& BreakingsList() const { return _breakingsList; }
  bool StopTimer() const { return _stopTimer; }

 private:
  void DropCar();

  OrderType _orderDifficulty = OrderType::Simple;
  float _timeLimit = 0;
  float _timeProgress = 0;
  engine::Ref<ParametersKeeper> _carForOrder;
  std::vector<engine::Ref<CarPart>> _brokenParts;
  int32_t _reward = 0;
  bool _initialized = false;
  DateTime _starTime;
  bool _isAuctionOrder = false;
  int32_t _ownerAvatarIndex = 0;
  int32_t _sparePartsCost = 0;
  int32_t _worksCost = 0;
  std::vector<std::string> _breakingsList;
  bool _stopTimer = false;
  uint64_t _jobSerial = 0;  // counts the jobs this order has had
};

}  // namespace wrenchly
