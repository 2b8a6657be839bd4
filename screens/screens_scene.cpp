#include "screens/screens_scene.h"

#include "engine/scene/tree_loader.h"
#include "engine/ui/ui.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "screens/order_screens.h"
#include "screens/parking_screens.h"

namespace wrenchly {
namespace {

using engine::Json;

// Until the interface is drawn, the screens are plain panels and buttons laid out on a 1280x720
// canvas: enough for a pointer (or a script) to press them.
Json Component(const char* type, Json fields = Json::object()) { return {{"type", type}, {"fields", fields}}; }

Json Rect(float x, float y, float w, float h) {
  return Component("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}

Json Stretched() {
  return Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
}

Json Panel(const char* name, bool shown, Json components, Json children = Json::array(), bool stretched = true,
           Json rect = nullptr) {
  Json list = Json::array({stretched ? Stretched() : rect});
  for (auto& c : components) list.push_back(c);
  return {{"name", name}, {"active", shown}, {"components", list}, {"children", children}};
}

Json Button(const char* name, float x, float y, float w = 220, float h = 64) {
  return {{"name", name},
          {"components", Json::array({Rect(x, y, w, h), Component("Image", {{"color", "#FF8A1F"}}),
                                      Component("Button")})}};
}

Json Card(const char* name, float x) {
  Json card = Button(name, x, 0, 320, 420);
  card["components"][1] = Component("Image", {{"color", "#2A3440"}});
  card["components"].push_back(Component("OrderItem"));
  return card;
}

Json Popup(const char* name, Json components, Json buttons, float w = 640, float h = 360) {
  components.insert(components.begin(), Component("Image", {{"color", "#1E2630EB"}}));
  return Panel(name, false, components, buttons, false, Rect(0, 0, w, h));
}

Json ScreensTree() {
  Json orders = Panel(
      "OrdersScreen", false,
      {Component("Image", {{"color", "#1E2630EB"}}),
       Component("OrdersScreen", {{"_backButton", "MainScreen/OrdersScreen/BackButton"},
                                  {"_orderDetailsPopup", "MainScreen/OrdersScreen/OrderDetails"}})},
      {{{"name", "Cards"},
        {"components", {Stretched()}},
        {"children", {{{"name", "Title"}}, {{"name", "Hint"}}, Card("SimpleCard", -360), Card("MediumCard", 0),
                      Card("HardCard", 360)}}},
       Button("BackButton", 560, 300, 100, 64),
       Popup("OrderDetails",
             {Component("OrderDetails", {{"_closeButton", "MainScreen/OrdersScreen/OrderDetails/CloseButton"},
                                         {"_repairButton", "MainScreen/OrdersScreen/OrderDetails/RepairButton"}})},
             {Button("RepairButton", 0, -200, 260, 72), Button("CloseButton", 330, 230, 64, 64)}, 760, 540)});
  Json main = Panel("MainScreen", true,
                    {Component("MainScreen", {{"_showDetailsButton", "MainScreen/ShowDetailsButton"},
                                              {"_ordersButton", "MainScreen/OrdersButton"},
                                              {"_parkingButton", "MainScreen/ParkingButton"},
                                              {"_taskListButton", "MainScreen/TaskListButton"},
                                              {"_ordersScreen", "MainScreen/OrdersScreen"}})},
                    {Button("ShowDetailsButton", -420, -300), Button("OrdersButton", -160, -300),
                     Button("ParkingButton", 100, -300), Button("TaskListButton", 360, -300), orders});
  Json parking = Panel("ParkingScreen", false,
                       {Component("Image", {{"color", "#1E2630EB"}}),
                        Component("ParkingScreen", {{"_backButton", "ParkingScreen/BackButton"},
                                                    {"_buyForGold", "ParkingScreen/BuyForGold"}})},
                       {Button("BackButton", 560, 300, 100, 64), Button("BuyForGold", 0, -280)});
  auto screen = [](const char* name) { return Panel(name, false, Json::array()); };
  Json children = {main, screen("UnmountScreen"), screen("InventoryScreen"), screen("StorageScreen"),
                   screen("AuctionScreen"), parking, screen("MapScreen"),
                   Panel("TaskList", false, {Component("TaskListScreen")}), screen("SellScreen"),
                   screen("UnmountCanvas"), screen("Loading"), screen("NewOrder"),
                   Popup("NoParkingPlacePopup",
                         {Component("NoParkingPlacePopup",
                                    {{"_closeParkingPlacePopup", "NoParkingPlacePopup/CloseButton"},
                                     {"_buyParkinglPace", "NoParkingPlacePopup/BuyButton"}})},
                         {Button("CloseButton", 270, 130, 64, 64), Button("BuyButton", 0, -100)}),
                   Popup("RepairCompletePopup",
                         {Component("RepairCompletePopup", {{"_closeButton", "RepairCompletePopup/CloseButton"}})},
                         {Button("CloseButton", 0, -100)}),
                   Popup("LosePopup", Json::array(), {Button("OkButton", 0, -100)}),
                   Popup("NoMoneyPopup", Json::array(), {Button("CloseButton", 0, -100)}),
                   Popup("ExtendTimePopup", {Component("ExtendTimePopup")}, Json::array())};
  return {{"name", "Screens"},
          {"components",
           {Component("Canvas"), Component("RectTransform"),
            Component("GuiManager",
                      {{"_newOrder", "NewOrder"}, {"_loading", "Loading"}, {"_mainScreen", "MainScreen"},
                       {"_unmountScreen", "UnmountScreen"}, {"_inventoryScreen", "InventoryScreen"},
                       {"_storageScreen", "StorageScreen"}, {"_auctionScreen", "AuctionScreen"},
                       {"_parkingcreen", "ParkingScreen"}, {"_mapScreen", "MapScreen"}, {"_taskList", "TaskList"},
                       {"_sellScreen", "SellScreen"}, {"_unmountCanvas", "UnmountCanvas"},
                       {"_noParkingPlacePopup", "NoParkingPlacePopup"},
                       {"_repairCompletePopup", "RepairCompletePopup"}, {"_losePopup", "LosePopup"},
                       {"_losePopupOkButton", "LosePopup/OkButton"}, {"_noMoneyPopup", "NoMoneyPopup"},
                       {"_noMoneyPopupCloseButton", "NoMoneyPopup/CloseButton"}})}},
          {"children", children}};
}

}  // namespace

void BuildScreens(engine::World& world) {
  (void)engine::ComponentType::Of<GuiManager>();
  (void)engine::ComponentType::Of<MainScreen>();
  (void)engine::ComponentType::Of<OrdersScreen>();
  (void)engine::ComponentType::Of<OrderItem>();
  (void)engine::ComponentType::Of<OrderDetails>();
  (void)engine::ComponentType::Of<ExtendTimePopup>();
  (void)engine::ComponentType::Of<ParkingScreen>();
  (void)engine::ComponentType::Of<TaskListScreen>();
  (void)engine::ComponentType::Of<NoParkingPlacePopup>();
  (void)engine::ComponentType::Of<RepairCompletePopup>();
  engine::LoadTree(world, ScreensTree(), nullptr, "screens");
}

}  // namespace wrenchly
