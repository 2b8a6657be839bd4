#pragma once
// The orders board: a fixed set of orders (one per difficulty), each always holding a job. It
// fills them at a new game or from the save, gives an order a new job the moment it is accepted
// or runs out, picks a car model for each new job, and moves an accepted order into a parking
// place.
#include <vector>

#include "engine/scene/scene.h"
#include "orders/order.h"
#include "orders/orders_ui.h"

namespace wrenchly {

class ParametersKeeper;
struct OrderSaveData;

class OrdersManager : public engine::Component {
  WRENCHLY_COMPONENT(OrdersManager)
 public:
  static OrdersManager* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override;

  // A new game: every order gets a job.
  void Init();
  // A loaded game: the orders take their saved jobs back.
  void Init(const std::vector<OrderSaveData>& _saveOrders);
  // A new job for the board's order of `order`'s difficulty, on a car model no order uses.
  void CreateOrder(Order* order);
  void CreateOrder(Order* order, ParametersKeeper* car);
  // `cars` without the models the board's orders already use.
  std::vector<ParametersKeeper*>& CheckOnCarExist(std::vector<ParametersKeeper*>& cars) const;
  // Accepts an order: its job goes to the first free parking place, and the order gets a new one.
  void ToParking(Order* order);
  void AddTime(Order* order);

  Order* CurrentOrder() const { return _currentOrder.Get(); }
  void SetCurrentOrder(Order* order) { _currentOrder = order; }
  std::vector<Order*> Orders() const;

 private:
  void SubscribeTimeEnd();
  // A card's choose button opens the details of its order, whose repair button accepts it.
  void ArmOrderItems(bool logClicks);
  // The car models a new job may use: every record under the cars container that is a model,
  // not a copy made by an order or a parking place.
  std::vector<ParametersKeeper*> CarModels() const;

  engine::Ref<Order> _currentOrder;
  std::vector<engine::Ref<Order>> _orders;
  std::vector<engine::Ref<OrderCard>> _ordersItems;
  engine::Ref<ExtendTimeOffer> _extendTimePopup;
  bool _initialized = false;
};

}  // namespace wrenchly
