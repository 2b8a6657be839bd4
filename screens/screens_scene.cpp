#include "screens/screens_scene.h"

#include "engine/scene/tree_loader.h"
#include "engine/ui/ui.h"
#include "localization/ui_localization.h"
#include "screens/feedback.h"
#include "screens/gui_manager.h"
#include "screens/layouts.h"
#include "screens/main_screen.h"
#include "screens/menu_control.h"
#include "screens/order_screens.h"
#include "screens/parking_screens.h"
#include "screens/picture_provider.h"
#include "screens/popup_panel.h"
#include "screens/screens_dump.h"
#include "screens/settings_screen.h"
#include "screens/test_drive_buttons.h"
#include "screens/workshop_screens.h"
#include "trade/inventory_screen.h"
#include "trade/shop_panel.h"
#include "trade/storage_screen.h"

namespace wrenchly {
namespace {

using namespace layout;

// The room around the lift (walls, lift posts, benches, lamps; not the lights themselves): shown
// in the garage, hidden while the car is taken apart so nothing stands between the camera and
// the part being worked on.
Json RoomSurroundings() {
  return Json::array({"/WorkshopRoom/Building", "/WorkshopRoom/Lift", "/WorkshopRoom/Pegboard", "/WorkshopRoom/Tools",
                      "/WorkshopRoom/Furniture", "/WorkshopRoom/Lights/LightFixtures",
                      "/WorkshopRoom/Lights/WorkLamp"});
}

Json ScreensTree() {
  // Later siblings draw on top: the shop panel stays up across screens, so it comes before
  // the full screens that must cover it (the inventory over the garage's shop panel).
  Json children = Json::array({MainScreenLayout(), UnmountScreenLayout(), ShopPanelLayout(), InventoryScreenLayout(),
                               StorageScreenLayout(), Node("AuctionScreen", {Stretched()}, {}, false),
                               ParkingScreenLayout(), MapScreenLayout(), TaskListLayout(),
                               Node("SellScreen", {Stretched()}, {}, false)});
  for (auto& o : OverlaysLayout()) children.push_back(o);
  for (auto& p : ParkingPopupsLayout()) children.push_back(p);
  // Over everything: the pause, and the settings that may open from it.
  children.push_back(PausePanelLayout());
  children.push_back(SettingsScreenLayout());
  children.push_back(CelebrationLayout());
  return Node("Screens",
              {Component("Canvas"), Component("RectTransform"),
               Component("GuiManager",
                         {{"_newOrder", "NewOrder"}, {"_loading", "Loading"},
                          {"_camerButton", "MainScreen/LeftPanel/CamerButton"},
                          {"_pressIndicator", "PressIndicator"}, {"_mainScreen", "MainScreen"},
                          {"_unmountScreen", "UnmountScreen"}, {"_inventoryScreen", "InventoryScreen"},
                          {"_storageScreen", "StorageScreen"}, {"_auctionScreen", "AuctionScreen"},
                          {"_parkingcreen", "ParkingScreen"}, {"_mapScreen", "MapScreen"}, {"_taskList", "TaskList"},
                          {"_sellScreen", "SellScreen"}, {"_unmountCanvas", "UnmountCanvas"},
                          {"_enviropment", RoomSurroundings()},
                          {"_shopPanel", "ShopPanel"}, {"_goldLabels", Json::array({"MoneyBar/GoldLabel"})},
                          {"_noParkingPlacePopup", "NoParkingPlacePopup"},
                          {"_repairCompletePopup", "RepairCompletePopup"}, {"_losePopup", "LosePopup"},
                          {"_losePopupOkButton", "LosePopup/OkButton"}, {"_noMoneyPopup", "NoMoneyPopup"},
                          {"_noMoneyPopupCloseButton", "NoMoneyPopup/CloseButton"},
                          {"_celebration", "Celebration"}, {"_auctionRepairedPopup", "AuctionRepairedPopup"}}),
               // The tip over the screens and the click of every button belong to no one screen.
               Component("TipBanner", {{"_box", "TipBox"}, {"_text", "TipBox/TipText"}}),
               Component("AudioSource", {{"clip", "click"}, {"volume", 0.5}}), Component("ClickSounds"),
               Component("MenuControl",
                         {{"_pausePanel", "PausePanel"}, {"_settingsScreen", "SettingsScreen"},
                          {"_newGameConfirm", "SettingsScreen/NewGameConfirmPanel"},
                          {"_settingsButtons", Json::array({"MainScreen/SettingsButton", "PausePanel/SettingsButton"})},
                          {"_quitButton", "PausePanel/QuitButton"}})},
              children);
}

template <class... T>
void KnowTypes() {
  ((void)engine::ComponentType::Of<T>(), ...);
}

}  // namespace

void BuildScreens(engine::World& world) {
  KnowTypes<GuiManager, ScreenRegistration, MainScreen, MapScreen, MapButton, MapMark, PopupPanel, ChooseCarPanel,
            OrdersScreen, OrderItem, OrderDetails, ExtendTimePopup, ParkingScreen, ParkingSlotItem, TaskListScreen,
            UnmountScreen, NoParkingPlacePopup, RepairCompletePopup, InventoryScreen, InventoryItem, StorageScreen,
            StorageItem, ShopPanel, Shop, UILocalization, MenuControl, SettingsScreen, TipBanner, ClickSounds,
            Celebration, OrderFailedPopup, AuctionRepairedPopup>();
  engine::LoadTree(world, ScreensTree(), nullptr, "screens");
  RegisterScreensDump();
  ExtendTimePopup::RegisterDevAction();
  BuildTestDriveButtons(world);
  world.CreateObject("Pictures").AddComponent<PictureProvider>();
}

}  // namespace wrenchly
