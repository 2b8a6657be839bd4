/*
 * Creates the board's objects from the content description and registers a dump section that
 * reports the state of each order. The dump reads through the public getters of Order and
 * OrdersManager and changes nothing.
 */
#include "orders/orders_scene.h"

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/content_file.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"
#include "orders/orders_manager.h"

namespace wrenchly {
namespace {

nlohmann::json DumpOrder(const Order& order) {
  nlohmann::json broken = nlohmann::json::array();
  for (const auto& part : order.BrokenParts())
    if (const CarPart* p = part.Get()) broken.push_back(p->gameObject().name());
  const ParametersKeeper* car = order.CarForOrder();
  return {{"difficulty", engine::EnumToString(order.OrderDifficulty())},
          {"car", car ? nlohmann::json(car->CarName) : nlohmann::json(nullptr)},
          {"brokenParts", broken},
          {"symptoms", order.BreakingsList()},
          {"reward", order.Reward()},
          {"sparePartsCost", order.SparePartsCost()},
          {"worksCost", order.WorksCost()},
          {"timeLimit", order.TimeLimit()},
          {"timeLeft", order.TimeProgress()},
          {"initialized", order.Initialized()}};
}

}  // namespace

// Both component types are touched before the tree is loaded, and the results are discarded
// because only the effect of the calls matters.
void BuildOrdersBoard(engine::World& world) {
  (void)engine::ComponentType::Of<OrdersManager>();
  (void)engine::ComponentType::Of<Order>();
  if (auto description = LoadContentJson("orders/board.json"))
    engine::LoadTree(world, *description, nullptr, "orders/board.json");
  else
    world.CreateObject("OrdersBoard").AddComponent<OrdersManager>();
  // The board is looked up in the world passed at each dump, so no pointer to it is kept between
  // dumps.
  engine::StateDump::Register("orders", [](engine::World& w) {
    nlohmann::json out = nlohmann::json::array();
    if (OrdersManager* board = OrdersManager::Instance(w))
      for (const Order* order : board->Orders()) out.push_back(DumpOrder(*order));
    return out;
  });
}

}  // namespace wrenchly
