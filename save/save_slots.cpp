/*
 * Turns slot numbers into file paths, sums up a slot by decoding its file, and keeps track of
 * runs. Two values shared by the functions hold that state: the run being played and the run asked
 * for. A request waits until it is taken, which also clears it, and does not change the current
 * run by itself; that takes a separate call to SetCurrentRun.
 */
#include "save/save_slots.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/app_data.h"
#include "save/save_file.h"
#include "save/save_summary.h"

namespace wrenchly {
namespace {

namespace fs = std::filesystem;

SlotRun currentRun{kFirstSlot, false};
std::optional<SlotRun> requestedRun;

// The file's time of change in local time, as the player's clock reads it.
std::string LocalChangeTime(const fs::path& path) {
  struct stat info{};
  // A file that cannot be examined gives an empty time.
  if (stat(path.c_str(), &info) != 0) return {};
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

std::string SlotFileName(int slot) {
  // Slot 0 is clamped to 1 and gives "Wrenchly.dat"; slot 7 is clamped to 3 and gives
  // "Wrenchly-3.dat".
  const int n = std::clamp(slot, kFirstSlot, kSlotCount);
  return n == kFirstSlot ? std::string("Wrenchly.dat") : "Wrenchly-" + std::to_string(n) + ".dat";
}

fs::path SlotFilePath(int slot) { return engine::AppData::Folder() / SlotFileName(slot); }

int SlotFilesPresent() {
  int present = 0;
  for (int slot = kFirstSlot; slot <= kSlotCount; ++slot) {
    std::error_code ec;
    if (fs::exists(SlotFilePath(slot), ec)) ++present;
  }
  return present;
}

SlotSummary ReadSlotSummary(int slot) {
  SlotSummary summary;
  const SaveFileStore store(SlotFilePath(slot));
  std::error_code ec;
  // A slot whose file is gone but whose backup is there loads from the backup, so its card
  // shows the backup's garage.
  fs::path file = store.File();
  if (!fs::exists(file, ec)) file = store.Backup();
  // With neither file there, the summary keeps its default state, Empty.
  if (!fs::exists(file, ec)) return summary;
  summary.lastPlayed = LocalChangeTime(file);
  DecodedSave decoded = ReadSave(file);
  if (!decoded.data) {
    summary.state = SlotSummary::State::Damaged;
    summary.reason = decoded.reason;
    return summary;
  }
  // The names come from the content files, so a card can be filled without a built scene. An
  // unknown model marks the slot Damaged although the file decoded.
  if (std::string unknown = UnknownCarModel(*decoded.data, ContentCarModelNames()); !unknown.empty()) {
    summary.state = SlotSummary::State::Damaged;
    summary.reason = unknown;
    return summary;
  }
  summary.state = SlotSummary::State::Saved;
  summary.money = decoded.data->gold;
  summary.places = static_cast<int>(std::count_if(decoded.data->parking.begin(), decoded.data->parking.end(),
                                                  [](const ParkingSaveData& p) { return p._bought; }));
  return summary;
}

int CurrentSlot() { return currentRun.slot; }

void SetCurrentRun(SlotRun run) { currentRun = run; }

// Reading the flag clears it, so a second call returns false; the slot number stays.
bool TakeStartAfresh() { return std::exchange(currentRun.afresh, false); }

void StartCurrentSlotAfresh() { RequestRun({CurrentSlot(), true}); }

void RequestRun(SlotRun run) {
  // Slot 0 is let through for the picker. Slot 4 is refused, and a request already waiting stays;
  // a valid one replaces it.
  if (run.slot != 0 && !IsSlot(run.slot)) {
    engine::Log::Errorf("There is no garage {}; the run goes on", run.slot);
    return;
  }
  requestedRun = run;
}

std::optional<SlotRun> TakeRunRequest() { return std::exchange(requestedRun, std::nullopt); }

}  // namespace wrenchly
