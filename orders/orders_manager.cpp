/*
 * Keeps the linked orders supplied with jobs. CreateOrder is the centre: it picks a car model
 * whose name no order on the board holds and calls Order::Init. It is reached from both Init
 * overloads, from each order's TimeEnd event, after an order is parked and when the extend-time
 * offer is declined. Cards lead to it through the details popup, whose action is ToParking.
 */
#include "orders/orders_manager.h"

#include <algorithm>

#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/scene_singleton.h"
#include "engine/scene/scene_interface.h"
#include "orders/order_parking.h"
#include "orders/order_records.h"
#include "orders/orders_ui.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

OrdersManager* OrdersManager::Instance(const engine::World& world) { return SceneSingleton<OrdersManager>(world); }

OrdersUi* OrdersUi::Of(const engine::World& world) { return engine::SceneInterface<OrdersUi>(world); }

OrderParking* OrderParking::Of(const engine::World& world) { return engine::SceneInterface<OrderParking>(world); }

void OrdersManager::Fields(engine::FieldList& f) {
  f("_currentOrder", _currentOrder);
  f("_orders", _orders);
  f("_ordersItems", _ordersItems);
  f("_extendTimePopup", _extendTimePopup);
  f("_initialized", _initialized);
}

std::vector<Order*> OrdersManager::Orders() const {
  std::vector<Order*> out;
  for (const auto& o : _orders)
    if (Order* order = o.Get()) out.push_back(order);
  return out;
}

void OrdersManager::SubscribeTimeEnd() {
  for (Order* order : Orders()) {
    // Once per order, however often the board is set up.
    order->TimeEnd.Remove(this, static_cast<void (OrdersManager::*)(Order*)>(&OrdersManager::CreateOrder));
    order->TimeEnd.Add(this, static_cast<void (OrdersManager::*)(Order*)>(&OrdersManager::CreateOrder));
  }
}

void OrdersManager::Init() {
  engine::Log::Debug("INIT DEFAUL");
  for (Order* order : Orders()) CreateOrder(order);
  SubscribeTimeEnd();
  ArmOrderItems(true);
}

void OrdersManager::ArmOrderItems(bool logClicks) {
  for (const auto& ref : _ordersItems) {
    OrderCard* item = ref.Get();
    engine::Button* button = item ? item->ChooseOrderButton() : nullptr;
    if (!button) continue;
    // The listener holds a Ref and not the raw pointer, so a card that is gone by the time of the
    // click yields index -1 and a warning. The orders are also looked up at the click, not when
    // the button is armed.
    engine::Ref<OrderCard> card = item;
    button->onClick.AddListener([this, card, logClicks] {
      if (logClicks) engine::Log::Debug("CLICK");
      std::vector<Order*> orders = Orders();
      const int index = card ? card->OrderIndex() : -1;
      if (index < 0 || index >= static_cast<int>(orders.size())) {
        engine::Log::Warningf("An order card at place {} has no order", index);
        return;
      }
      if (OrdersUi* ui = OrdersUi::Of(world()))
        ui->ShowOrderDetails(orders[static_cast<size_t>(index)], [this](Order* o) { ToParking(o); });
    });
  }
}

// Saved jobs go to orders by position: with two records and three orders, the first two are
// restored and the third gets a fresh job. All restores finish before any fresh job is made, so
// CreateOrder sees every restored car and avoids its model.
void OrdersManager::Init(const std::vector<OrderSaveData>& _saveOrders) {
  std::vector<Order*> orders = Orders();
  if (_saveOrders.size() > orders.size())
    engine::Log::Warningf("The save holds {} orders and the board has {}; the extra ones are dropped",
                          _saveOrders.size(), orders.size());
  for (size_t i = 0; i < orders.size() && i < _saveOrders.size(); ++i) orders[i]->Restore(_saveOrders[i]);
  // An order the save could not fill (or did not mention) gets a fresh job: the board is never
  // left with an order that would stand still for the rest of the game.
  for (Order* order : orders)
    if (!order->Initialized()) CreateOrder(order);
  SubscribeTimeEnd();
  ArmOrderItems(false);
  if (auto* gm = GameManager::Instance(world())) gm->SetDataDirty();
}

std::vector<ParametersKeeper*> OrdersManager::CarModels() const {
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  engine::SceneObject* container = core ? core->CarsContainer.Get() : nullptr;
  std::vector<ParametersKeeper*> models;
  if (!container) return models;
  // Copies made for jobs can stand under the same container, and without this filter a copy with
  // broken parts could be picked as the model for a new job.
  for (ParametersKeeper* car : container->GetComponentsInChildren<ParametersKeeper>(true))
    if (!IsCarCopy(car->gameObject())) models.push_back(car);
  return models;
}

// The job goes to the first order on the board with the same difficulty as the argument, so this
// relies on each order having a difficulty of its own. An expired order still holds its car, so
// its last model is avoided too: with four models and three orders holding different ones, only
// the fourth is left to pick.
void OrdersManager::CreateOrder(Order* order) {
  if (!order) return;
  std::vector<ParametersKeeper*> models = CarModels();
  std::vector<ParametersKeeper*> cars = models;
  CheckOnCarExist(cars);
  if (cars.empty()) {
    // More orders than car models: a model the board already uses is better than no job.
    if (models.empty()) {
      engine::Log::Error("There is no car model for a new order; the order stays empty");
      // After an expiry, returning without Init leaves the job number unchanged, so Order::Update
      // marks the order as uninitialised and stops its countdown.
      return;
    }
    engine::Log::Warning("Every car model is in use on the orders board; the new order shares one");
    cars = models;
  }
  ParametersKeeper* picked = cars[static_cast<size_t>(world().random().Range(0, static_cast<int>(cars.size())))];
  for (Order* o : Orders())
    if (o->OrderDifficulty() == order->OrderDifficulty()) {
      o->Init(picked);
      return;
    }
}

void OrdersManager::CreateOrder(Order* order, ParametersKeeper* car) {
  if (order) order->Init(car);
}

// Compares names and not pointers, because orders hold copies of the models. The list passed in is
// changed in place and returned.
std::vector<ParametersKeeper*>& OrdersManager::CheckOnCarExist(std::vector<ParametersKeeper*>& cars) const {
  std::vector<ParametersKeeper*> noted;
  for (ParametersKeeper* car : cars)
    for (Order* order : Orders())
      if (ParametersKeeper* used = order->CarForOrder(); used && used->CarName == car->CarName) noted.push_back(car);
  for (ParametersKeeper* car : noted)
    if (auto it = std::find(cars.begin(), cars.end(), car); it != cars.end()) cars.erase(it);
  return cars;
}

// Without a free place the order keeps its job and only the popup appears. Otherwise Park must
// come before CreateOrder, since Init destroys any car the order still holds.
void OrdersManager::ToParking(Order* order) {
  if (!order) return;
  OrderParking* parking = OrderParking::Of(world());
  GameUi* ui = GameUi::Of(world());
  int slot = parking ? parking->GetFreeSlot() : -1;
  if (slot < 0) {
    engine::Log::Debug("No free parking place for the order");
    SetShown(ui ? ui->NoParkingPlacePopupObject() : nullptr, true);
    return;
  }
  if (OrdersUi* orders = OrdersUi::Of(world())) orders->HideOrdersScreen();
  parking->Park(slot, order);
  CreateOrder(order);
  if (auto* gm = GameManager::Instance(world())) gm->SetDataDirty();
}

void OrdersManager::AddTime(Order* order) {
  // Declining the offer gives the order a new job; without a linked popup the call does nothing.
  if (auto* popup = _extendTimePopup.Get())
    popup->Init(order, [this](Order* o) { CreateOrder(o); });
}

}  // namespace wrenchly
