// Memory benchmark: plays the game's binary through a short session the way a new player does
// (skip the tutorial, take an order, open the car on the lift, show its faults, take it for a
// test drive and back) in a window and headless, and prints each run's peak resident memory
// against its budget. Asserts nothing.
//
//   memory_bench [runs] [binary]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/window_display.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSession =
    "frames 90\n"
    "click Slide0/Card/SkipButton\n"
    "frames 5\n"
    "click SkipConfirm/Yes\n"
    "frames 30\n"
    "click OrdersButton\n"
    "frames 20\n"
    "click SimpleCard\n"
    "frames 20\n"
    "click OrderDetails/RepairButton\n"
    "frames 90\n"
    "click ShowDetailsButton\n"
    "frames 60\n"
    "click UnmountScreen/Tools/ShowPartsButton\n"
    "frames 60\n"
    "click UnmountScreen/Tools/ShowPartsButton\n"
    "frames 30\n"
    "click Tools/TaskListButton\n"
    "frames 30\n"
    "click TaskList/TestDriveButton\n"
    "frames 120\n"
    "axis Vertical 1\n"
    "frames 240\n"
    "axis Vertical 0\n"
    "click DrivingPanel/BackToLiftButton\n"
    "frames 60\n";

// Peak resident memory of one run in MB, or a negative number when the run failed.
double PeakMegabytes(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string binary = argc > 2 ? argv[2] : WRENCHLY_BINARY;
  const fs::path scratch = fs::temp_directory_path() / "wrenchly-memory-bench";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path script = scratch / "session.txt";
  std::ofstream(script) << kSession;
  std::string why;
  const bool window = engine::VirtualDisplay::Ensure(why);
  struct Kind {
    bool headless;
    double budget;
  };
  for (Kind kind : {Kind{true, 30}, Kind{false, 150}}) {
    const char* name = kind.headless ? "headless" : "window";
    if (!kind.headless && !window) {
      std::printf("window: skipped (%s)\n", why.c_str());
      continue;
    }
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
      // A fresh data folder each run: a new game, no save to read.
      const fs::path data = scratch / ("data-" + std::to_string(i));
      fs::remove_all(data);
      std::vector<std::string> args{binary, "--script", script.string(), "--seed", "3", "--data-dir", data.string()};
      if (kind.headless) args.insert(args.begin() + 1, "--headless");
      const double mb = PeakMegabytes(args);
      if (mb < 0) {
        std::printf("%s: the session did not run to its end\n", name);
        break;
      }
      peaks.push_back(mb);
    }
    if (peaks.empty()) continue;
    std::sort(peaks.begin(), peaks.end());
    const double worst = peaks.back();
    std::printf("%s, a session from a new game through show faults and a test drive: peak memory, "
                "highest of %zu runs %.1f MB (lowest %.1f MB); %.2fx the %.0f MB budget\n",
                name, peaks.size(), worst, peaks.front(), worst / kind.budget, kind.budget);
  }
  fs::remove_all(scratch);
  return 0;
}
