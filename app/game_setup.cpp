#include "app/game_setup.h"

#include "auctions/auctions_scene.h"
#include "cheats/cheats_scene.h"
#include "core/core_scene.h"
#include "orders/orders_scene.h"
#include "outreach/outreach_scene.h"
#include "parking/parking_scene.h"
#include "save/garage_picker.h"
#include "save/save_data_container.h"
#include "screens/screens_scene.h"
#include "trade/trade_scene.h"
#include "tutorial/tutorial_scene.h"
#include "workshop/workshop_scene.h"

namespace wrenchly {

void BuildGame(engine::World& world) {
  // The subsystems of the game add their scene here. Creation steps wait until everything is
  // built, so a part computing its price finds the managers and the cars already there.
  engine::World::Construction construction(world);
  BuildWorkshopScene(world);
  RegisterSaveComponents();
  BuildCoreScene(world);
  BuildCarModels(world);
  RegisterWorkshopDump();
  BuildScreens(world);
  BuildOutreach(world);
  BuildTutorial(world);
  BuildOrdersBoard(world);
  BuildParking(world);
  BuildAuctions(world);
  BuildSellScreen(world);
  ConnectScreens();
  BuildCheats(world);
  BuildGaragePicker(world, true);
}

}  // namespace wrenchly
