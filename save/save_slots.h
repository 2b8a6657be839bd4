#pragma once
// The player's garages: three save slots side by side in the data folder. The first is the
// save file of a single-garage player ("Wrenchly.dat"), the others sit beside it
// ("Wrenchly-2.dat", "Wrenchly-3.dat") with the same format, backup and set-aside rules. One slot
// is played at a time; a run is started with a slot, and picking another one starts the run again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wrenchly {

inline constexpr int kFirstSlot = 1;
inline constexpr int kSlotCount = 3;

constexpr bool IsSlot(int slot) { return slot >= kFirstSlot && slot <= kSlotCount; }

// "Wrenchly.dat", "Wrenchly-2.dat", "Wrenchly-3.dat". Built only from a slot number (one out of
// range names the nearest slot), so nothing from outside ever reaches a path.
std::string SlotFileName(int slot);
std::filesystem::path SlotFilePath(int slot);

// How many slots have a file; with more than one the garage picker shows before the game.
int SlotFilesPresent();

struct SlotSummary {
  enum class State { Empty, Saved, Damaged };
  State state = State::Empty;
  int32_t money = 0;
  int places = 0;               // parking places bought
  std::string lastPlayed;       // the file's time of change, local, "YYYY-MM-DD HH:MM"
  std::string reason;           // why a damaged file cannot be read
};
// What the slot's card shows, from decoding its file.
SlotSummary ReadSlotSummary(int slot);

// A run of the game: the slot it plays, and whether that slot starts afresh as a new game (its
// file then becomes the backup at the first save, which comes at once).
struct SlotRun {
  int slot = kFirstSlot;
  bool afresh = false;
};

// The slot this run plays (the first unless the player picked another).
int CurrentSlot();
// Set by the session before the game is built.
void SetCurrentRun(SlotRun run);
// True once for a run that starts its slot afresh: the save controller asks at its start.
bool TakeStartAfresh();

// The slot being played starts afresh: its file is kept as the backup and the run starts again
// as a new game. The pending save is left unwritten, as it would only be replaced.
void StartCurrentSlotAfresh();

// Asks the run to start again with `run.slot` (0: the garage picker, with no game behind it).
// The session takes the request after the frame.
void RequestRun(SlotRun run);
std::optional<SlotRun> TakeRunRequest();

}  // namespace wrenchly
