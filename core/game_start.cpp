// The start of a run: wipe the stored data when the scene asks for it, then restore the saved
// game or set up a new one.
#include "core/game_start.h"

#include "auctions/auction_manager.h"
#include "core/game_manager.h"
#include "core/save_data_container.h"
#include "core/save_file.h"
#include "core/static_data.h"
#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "orders/orders_manager.h"
#include "outreach/hx_notifications.h"
#include "screens/gui_manager.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly {

namespace {
constexpr int32_t kStartMoney = 10000;
}  // namespace

std::filesystem::path SaveDataContainer::SaveFilePath() {
  return std::filesystem::path(engine::AppData::Folder().string() + SavePath);
}

void SaveDataContainer::Start() {
  if (_clearOnStart) ClearData();
  engine::Log::Debug("INIT");
  Load();
}

void SaveDataContainer::Load() {
  // Neither the file nor its backup there (the first run) is a new game as well.
  if (!ReadSaveFile()) LoadDefault();
}

void SaveDataContainer::LoadDefault() {
  if (!_withoutTutor)
    if (auto* tutor = TutorialManager1::Instance(world())) tutor->TutorStarted = true;
  engine::Log::Debug("LOAD DEFAULT");
  StaticData::SetGold(kStartMoney);
  if (auto* board = OrdersManager::Instance(world()))
    board->Init();
  else
    engine::Log::Error("The scene has no orders board; the new game starts without orders");
  if (auto* auctions = AuctionManager::Instance(world()))
    auctions->Init();
  else
    engine::Log::Error("The scene has no auction manager; the new game starts without auctions");
}

void SaveDataContainer::ClearData() {
  engine::Preferences::Instance().DeleteAll();
  SaveFileStore(SaveFilePath()).Delete();
}

}  // namespace wrenchly

namespace wrenchly {

void StartGameManager(GameManager& manager) {
  const engine::World& world = manager.world();
  // Refreshing the labels also marks the data dirty, so a new run writes its first save soon.
  if (auto* gui = GuiManager::Instance(world))
    gui->UpdateGoldLabels();
  else
    manager.SetDataDirty();
  if (TutorialManager1::Running(world))
    manager.StartRoutine(TutorialManager1::Instance(world)->Init(), "TutorialManager1.Init");
  if (auto* notifications = Hx_Notifications::instance(world))
    notifications->SendNotification(" ", "The client is waiting for the car to be fixed", 5184000);
}

}  // namespace wrenchly
