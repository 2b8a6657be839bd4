// The start of a run: wipe the stored data when the scene asks for it, then restore the saved
// game or set up a new one.
#include "auctions/auction_manager.h"
#include "core/game_settings.h"
#include "core/static_data.h"
#include "engine/platform/app_data.h"
#include "engine/platform/preferences.h"
#include "orders/orders_manager.h"
#include "save/save_data_container.h"
#include "save/save_file.h"
#include "save/save_slots.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly {

namespace {
constexpr int32_t kStartMoney = 10000;
}  // namespace

void RegisterSaveComponents() { (void)engine::ComponentType::Of<SaveDataContainer>(); }

std::filesystem::path SaveDataContainer::SaveFilePath() {
  return SlotFilePath(CurrentSlot());
}

void SaveDataContainer::Start() {
  if (_clearOnStart) ClearData();
  engine::Log::Debug("INIT");
  if (TakeStartAfresh())
    StartAfresh();
  else
    Load();
}

void SaveDataContainer::StartAfresh() {
  const SaveFileStore store(SaveFilePath());
  std::error_code ec;
  if (std::filesystem::exists(store.File(), ec)) {
    // A damaged file is set aside as at any load, so it never replaces the good backup.
    if (!ReadSave(store.File()).data) {
      auto moved = SaveFileStore::SetAside(store.File(), SetAsideReason::Unreadable);
      engine::Log::Debugf("The garage of {} starts afresh; its damaged file is kept as {}", store.File().filename().string(),
                          moved ? moved->filename().string() : std::string("it was"));
    } else {
      engine::Log::Debugf("The garage of {} starts afresh; the one it held is kept as {}", store.File().filename().string(),
                          store.Backup().filename().string());
    }
  }
  LoadDefault();
  // Written once every start step has run, so the old garage is the backup from the first frame.
  Invoke(&SaveDataContainer::SaveAfresh, 0);
}

void SaveDataContainer::SaveAfresh() { Save(); }

void SaveDataContainer::Load() {
  // Neither the file nor its backup there (the first run) is a new game as well.
  if (!ReadSaveFile()) LoadDefault();
}

void SaveDataContainer::LoadDefault() {
  // "Restart tutorial" in the settings runs it in this new game even where the scene skips it.
  const bool tutorialAsked = SettingsService::TakeTutorialRequest();
  if (!_withoutTutor || tutorialAsked)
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

bool SaveDataContainer::SetAsideForNewGame() {
  const SaveFileStore store(SaveFilePath());
  // The backup goes too: a start that finds only a backup would go on from it.
  bool kept = true;
  for (const std::filesystem::path& path : {store.File(), store.Backup()}) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    auto moved = SaveFileStore::SetAside(path, SetAsideReason::NewGame);
    if (moved) engine::Log::Debugf("The game before the new one is kept as {}", moved->filename().string());
    kept = kept && moved.has_value();
  }
  return kept;
}

void SaveDataContainer::ClearData() {
  engine::Preferences::Instance().DeleteAll();
  SaveFileStore(SaveFilePath()).Delete();
}

}  // namespace wrenchly
