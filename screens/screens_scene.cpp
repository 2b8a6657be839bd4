#include "screens/screens_scene.h"

#include "engine/scene/tree_loader.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "screens/order_screens.h"
#include "screens/parking_screens.h"

namespace wrenchly {
namespace {

// The screens as bare objects: one shown at a time, popups hidden until asked for.
constexpr const char* kScreens = R"({
  "name": "Screens",
  "components": [{"type": "GuiManager", "fields": {
    "_newOrder": "NewOrder", "_loading": "Loading",
    "_mainScreen": "MainScreen", "_unmountScreen": "UnmountScreen", "_inventoryScreen": "InventoryScreen",
    "_storageScreen": "StorageScreen", "_auctionScreen": "AuctionScreen", "_parkingcreen": "ParkingScreen",
    "_mapScreen": "MapScreen", "_taskList": "TaskList", "_sellScreen": "SellScreen",
    "_unmountCanvas": "UnmountCanvas",
    "_noParkingPlacePopup": "NoParkingPlacePopup", "_repairCompletePopup": "RepairCompletePopup",
    "_losePopup": "LosePopup", "_noMoneyPopup": "NoMoneyPopup"}}],
  "children": [
    {"name": "MainScreen", "components": [{"type": "MainScreen", "fields": {"_ordersScreen": "MainScreen/OrdersScreen"}}],
     "children": [
       {"name": "OrdersScreen", "active": false,
        "components": [{"type": "OrdersScreen", "fields": {"_orderDetailsPopup": "MainScreen/OrdersScreen/OrderDetails"}}],
        "children": [{"name": "OrderDetails", "active": false, "components": [{"type": "OrderDetails"}]}]}]},
    {"name": "UnmountScreen", "active": false},
    {"name": "InventoryScreen", "active": false},
    {"name": "StorageScreen", "active": false},
    {"name": "AuctionScreen", "active": false},
    {"name": "ParkingScreen", "active": false, "components": [{"type": "ParkingScreen"}]},
    {"name": "MapScreen", "active": false},
    {"name": "TaskList", "active": false, "components": [{"type": "TaskListScreen"}]},
    {"name": "SellScreen", "active": false},
    {"name": "UnmountCanvas", "active": false},
    {"name": "Loading", "active": false},
    {"name": "NewOrder", "active": false},
    {"name": "NoParkingPlacePopup", "active": false, "components": [{"type": "NoParkingPlacePopup"}]},
    {"name": "RepairCompletePopup", "active": false, "components": [{"type": "RepairCompletePopup"}]},
    {"name": "LosePopup", "active": false},
    {"name": "NoMoneyPopup", "active": false},
    {"name": "ExtendTimePopup", "active": false, "components": [{"type": "ExtendTimePopup"}]}
  ]
})";

}  // namespace

void BuildScreens(engine::World& world) {
  (void)engine::ComponentType::Of<GuiManager>();
  (void)engine::ComponentType::Of<MainScreen>();
  (void)engine::ComponentType::Of<OrdersScreen>();
  (void)engine::ComponentType::Of<OrderDetails>();
  (void)engine::ComponentType::Of<ExtendTimePopup>();
  (void)engine::ComponentType::Of<ParkingScreen>();
  (void)engine::ComponentType::Of<TaskListScreen>();
  (void)engine::ComponentType::Of<NoParkingPlacePopup>();
  (void)engine::ComponentType::Of<RepairCompletePopup>();
  engine::LoadTree(world, engine::Json::parse(kScreens), nullptr, "screens");
}

}  // namespace wrenchly
