// Saving and loading a full game, built headless the way `wrenchly --headless` runs it: every
// order of the board with its car, every parking place bought and holding a car (customers' cars
// and cars won at the auction), every auction with its lots, and 100 parts in storage.
// Measured: building the records from the live game, encoding them, the whole Save() to disk,
// decoding the file, and the first frame of a new run on that file (which restores it), beside
// the first frame of a new game for comparison. Prints times and the file's size; asserts
// nothing about speed. Last, the same file is read and written by the platform serializer
// (Mono's BinaryFormatter, through the conformance tests' driver, which every build with Mono
// compiles for it) beside our codec, in one run, and the ratios are printed; without Mono that
// comparison is skipped, saying so.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/session.h"
#include "auctions/auction.h"
#include "auctions/auction_manager.h"
#include "auctions/auction_slot.h"
#include "car/car_part.h"
#include "core/game_manager.h"
#include "core/static_data.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "orders/order.h"
#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "save/save_codec.h"
#include "save/save_data_container.h"
#include "save/save_file.h"
#include "workshop/car_constructor_core.h"

namespace {

namespace fs = std::filesystem;
using namespace wrenchly;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kStoredParts = 100;

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    do {
      path_ = fs::temp_directory_path() / ("wrenchly-bench-" + std::to_string(rd()) + std::to_string(rd()));
    } while (fs::exists(path_));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& SaveFolder() {
  static TempFolder folder;
  return folder.path();
}

// One run of the game on `folder`, not yet stepped: its first frame starts it.
std::unique_ptr<Session> NewSession(const fs::path& folder) {
  engine::Log::SetEchoLevel(engine::LogLevel::Warning);
  engine::Application::Instance().Reset();
  Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = folder.string();
  o.frameTime = kFrameTime;
  return std::make_unique<Session>(o);
}

// Ends the run without the quit path, which would save what is pending: every run of a
// measurement must start on the same file.
void EndSession(std::unique_ptr<Session>& session) {
  session.reset();
  engine::Application::Instance().Reset();
}

void StepSeconds(Session& session, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrameTime) + 1; ++i) session.StepFrame();
}

// A new game made full, as described at the top.
class FullGame {
 public:
  FullGame() {
    SaveFileStore(SaveFolder() / "Wrenchly.dat").Delete();  // a new game, not a load of the last one
    session_ = NewSession(SaveFolder());
    session_->StepFrame();
    engine::World& w = session_->world();
    StaticData::SetGold(50'000'000);
    ParkingManager& parking = *ParkingManager::Instance(w);
    OrdersManager& board = *OrdersManager::Instance(w);
    while (parking.BoughtCount() < static_cast<int>(parking.ParkingSlots().size())) {
      const int before = parking.BoughtCount();
      parking.BuyParkingPlace();
      if (parking.BoughtCount() == before) break;
    }
    // Customers' cars and auction cars by turns; a customer's goes to the lift a second later.
    const Auction& auction = *AuctionManager::Instance(w)->Auctions().front();
    for (size_t turn = 0; parking.GetFreeSlot() >= 0 && turn < 2 * parking.ParkingSlots().size(); ++turn) {
      if (turn % 2 == 1) {
        if (const AuctionSlot* lot = auction.Slot(static_cast<int>(turn / 2) % Auction::kLotCount))
          parking.ParkingSlots()[static_cast<size_t>(parking.GetFreeSlot())]->Init(*lot);
        continue;
      }
      std::vector<Order*> orders = board.Orders();
      board.ToParking(orders[(turn / 2) % orders.size()]);
      StepSeconds(*session_, 1.1f);
    }
    CarConstructorCore& workshop = *GameManager::Instance(w)->ConstructorCore();
    std::vector<CarPart*> shop = workshop.ShopGO->GetComponentsInChildren<CarPart>(true);
    for (int i = 0; i < kStoredParts && !shop.empty(); ++i) workshop.BuyPart(shop[static_cast<size_t>(i * 7) % shop.size()]);
    StepSeconds(*session_, 1);
  }
  ~FullGame() { EndSession(session_); }

  SaveDataContainer& Container() const { return *SaveDataContainer::Instance(session_->world()); }

 private:
  std::unique_ptr<Session> session_;
};

std::unique_ptr<FullGame>& FullGameSlot() {
  static std::unique_ptr<FullGame> game;
  return game;
}

FullGame& Full() {
  auto& game = FullGameSlot();
  if (!game) game = std::make_unique<FullGame>();
  return *game;
}

// What a save holds, as counters beside the times, so a figure is never read off an empty game.
void Describe(benchmark::State& state, const SaveData& data, size_t fileBytes) {
  size_t ordersWithCar = 0, placesWithCar = 0, lots = 0;
  for (const OrderSaveData& o : data.orders) ordersWithCar += o._carForOrder ? 1 : 0;
  for (const ParkingSaveData& p : data.parking) placesWithCar += p._carForOrder ? 1 : 0;
  for (const SaveAuc& a : data.auctions) lots += a._auctionSlots.size();
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
  state.SetLabel(std::to_string(fileBytes) + " bytes");  // the counter rounds to thousands
  state.counters["orders"] = static_cast<double>(data.orders.size());
  state.counters["cars_on_board"] = static_cast<double>(ordersWithCar);
  state.counters["cars_parked"] = static_cast<double>(placesWithCar);
  state.counters["places"] = static_cast<double>(data.parking.size());
  state.counters["lots"] = static_cast<double>(lots);
  state.counters["stored"] = static_cast<double>(data.carPartsInGarage.size());
}

// The saved file of the full game, written once.
const std::vector<uint8_t>& SavedBytes() {
  static const std::vector<uint8_t> bytes = [] {
    Full().Container().Save();
    return SaveFileStore::Read(SaveDataContainer::SaveFilePath()).value_or(std::vector<uint8_t>{});
  }();
  return bytes;
}

void BM_BuildSaveData(benchmark::State& state) {
  SaveDataContainer& container = Full().Container();
  for (auto _ : state) benchmark::DoNotOptimize(container.BuildSaveData());
  const SaveData data = container.BuildSaveData();
  Describe(state, data, EncodeSaveData(data).size());
}

void BM_EncodeSaveData(benchmark::State& state) {
  const SaveData data = Full().Container().BuildSaveData();
  size_t size = 0;
  for (auto _ : state) size = EncodeSaveData(data).size();
  Describe(state, data, size);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_SaveToDisk(benchmark::State& state) {
  SaveDataContainer& container = Full().Container();
  for (auto _ : state)
    if (!container.Save()) state.SkipWithError("the save failed");
  Describe(state, container.BuildSaveData(), fs::file_size(SaveDataContainer::SaveFilePath()));
}

void BM_DecodeSaveData(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = SavedBytes();
  std::optional<SaveData> data;
  for (auto _ : state) {
    DecodedSave decoded = DecodeSaveData(bytes);
    if (!decoded.data) {
      state.SkipWithError(("the save does not load: " + decoded.reason).c_str());
      return;
    }
    data = std::move(decoded.data);
  }
  Describe(state, *data, bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The first frame of a new run on `folder`: every component starts, the save controller loads
// the file or sets up a new game. Building the scene before it is not measured.
void MeasureFirstFrame(benchmark::State& state, const fs::path& folder) {
  std::unique_ptr<Session> session;
  for (auto _ : state) {
    state.PauseTiming();
    EndSession(session);
    session = NewSession(folder);
    state.ResumeTiming();
    session->StepFrame();
  }
  if (session) {
    const SaveData data = SaveDataContainer::Instance(session->world())->BuildSaveData();
    Describe(state, data, fs::exists(folder / "Wrenchly.dat") ? fs::file_size(folder / "Wrenchly.dat") : 0);
  }
  EndSession(session);
}

void BM_RestoreIntoFreshGame(benchmark::State& state) {
  SavedBytes();
  FullGameSlot().reset();  // one game at a time: the money and the data folder are the run's
  MeasureFirstFrame(state, SaveFolder());
  if (SaveFileStore::Read(SaveFolder() / "Wrenchly.dat") != SavedBytes()) state.SkipWithError("the save file changed under the load");
}

void BM_StartNewGame(benchmark::State& state) {
  FullGameSlot().reset();
  TempFolder empty;
  MeasureFirstFrame(state, empty.path());
}

// Median milliseconds of `runs` calls of `work`, after one call to warm up.
template <class Work>
double MedianMilliseconds(int runs, Work work) {
  work();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[static_cast<size_t>(runs / 2)];
}

#if defined(WRENCHLY_MONO) && defined(WRENCHLY_SAVE_DRIVER)
// What a program prints, run with these arguments as they are (no shell reads them); empty when
// it cannot start or fails.
std::string RunForOutput(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return {};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (failed) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}
#endif

[[maybe_unused]] void PrintSideBySide(const char* what, double ours, double platform) {
  std::printf("  %-6s ours %9.3f ms   BinaryFormatter %9.3f ms   %6.1fx faster\n", what, ours, platform, platform / ours);
}

// Reading the full game's file into records and writing the records back to bytes, by our codec
// and by the platform's, on the same file.
void CompareWithPlatform() {
  // Enough runs that a run slowed by other work on the machine does not move the median.
  constexpr int kRuns = 31;
  const std::vector<uint8_t>& bytes = SavedBytes();
  const std::optional<SaveData> data = DecodeSaveData(bytes).data;
  if (!data) {
    std::printf("Side by side with BinaryFormatter: the full game's save does not load, nothing compared\n");
    return;
  }
  const double ourRead = MedianMilliseconds(kRuns, [&] { benchmark::DoNotOptimize(DecodeSaveData(bytes)); });
  const double ourWrite = MedianMilliseconds(kRuns, [&] { benchmark::DoNotOptimize(EncodeSaveData(*data)); });
  std::printf("Side by side with BinaryFormatter, the full game's save (%zu bytes), median of %d runs:\n", bytes.size(), kRuns);
#if defined(WRENCHLY_MONO) && defined(WRENCHLY_SAVE_DRIVER)
  TempFolder folder;
  const fs::path file = folder.path() / "full.dat";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string output = RunForOutput({WRENCHLY_MONO, WRENCHLY_SAVE_DRIVER, "--time", std::to_string(kRuns), file.string()});
  double platformRead = 0, platformWrite = 0;
  const bool timed = std::sscanf(output.c_str(), "read %lf write %lf", &platformRead, &platformWrite) == 2;
  if (!timed || platformRead <= 0 || platformWrite <= 0) {
    std::printf("  the platform driver gave no times; ours: read %.3f ms, write %.3f ms\n", ourRead, ourWrite);
    return;
  }
  PrintSideBySide("read", ourRead, platformRead);
  PrintSideBySide("write", ourWrite, platformWrite);
#else
  std::printf("  Mono is not installed, the comparison is skipped; ours: read %.3f ms, write %.3f ms\n", ourRead, ourWrite);
#endif
}

}  // namespace

BENCHMARK(BM_BuildSaveData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeSaveData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSaveData)->Unit(benchmark::kMicrosecond);
// Each iteration builds a whole scene first (not measured), so a few are enough.
BENCHMARK(BM_RestoreIntoFreshGame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareWithPlatform();
  FullGameSlot().reset();  // while the engine's own statics are still there
  return 0;
}
