// Start-up benchmark: starts the game's binary for one frame (`--frames 1`), headless and in a
// window, and times it from the start of the process to its first frame shown (the game writes
// to a pipe the benchmark hands it in WRENCHLY_FIRST_FRAME_FD right after that frame) and to its
// exit, with each run's peak memory. Beside the window runs it starts a bare SDL2 + OpenGL 3.3
// window that clears, swaps once and quits: the floor for a windowed start on this machine.
// Runs on the content as it is and on copies of it with the car models repeated under new names,
// so that the growth with the number of car models shows. Prints medians; asserts nothing.
//
//   startup_bench [runs] [largest copy factor] [binary]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/platform/resources.h"
#include "engine/platform/window_display.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The content with every car model there `copies` times (the first under its own name).
fs::path ContentWithCopies(const fs::path& scratch, int copies, int& models) {
  fs::path dir = scratch / ("content-x" + std::to_string(copies));
  fs::remove_all(dir);
  fs::copy(engine::Resources::ContentFolder(), dir, fs::copy_options::recursive);
  fs::path folder = dir / "cars" / "models";
  std::vector<fs::path> originals;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".json") originals.push_back(entry.path());
  for (const fs::path& file : originals) {
    std::ifstream in(file);
    engine::Json model = engine::Json::parse(in);
    for (int k = 2; k <= copies; ++k) {
      engine::Json copy = model;
      copy["CarName"] = model["CarName"].get<std::string>() + " " + std::to_string(k);
      copy["ShowedName"] = model.value("ShowedName", std::string("Car")) + " " + std::to_string(k);
      std::ofstream(folder / (file.stem().string() + "-" + std::to_string(k) + ".json")) << copy.dump(1);
    }
  }
  models = static_cast<int>(originals.size()) * copies;
  return dir;
}

struct Run {
  double firstFrameMs = -1;  // negative: the binary never said its first frame was shown
  double exitMs = -1;        // negative: it failed
  double peakMb = 0;
};

// Starts the binary with its output thrown away and the writing end of a pipe as descriptor 3.
Run RunOnce(const std::vector<std::string>& args, const fs::path& content) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    if (entry.rfind("WRENCHLY_CONTENT=", 0) != 0 && entry.rfind("WRENCHLY_FIRST_FRAME_FD=", 0) != 0)
      env.push_back(std::move(entry));
  }
  env.push_back("WRENCHLY_CONTENT=" + content.string());
  env.push_back("WRENCHLY_FIRST_FRAME_FD=3");
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int shown[2];
  if (pipe(shown) != 0) return {};
  fcntl(shown[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (shown[1] != 3) {
    posix_spawn_file_actions_adddup2(&actions, shown[1], 3);
    posix_spawn_file_actions_addclose(&actions, shown[1]);
  }
  auto start = Clock::now();
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(shown[1]);
  Run run;
  if (failed) {
    close(shown[0]);
    return run;
  }
  // One byte when the first frame is shown; the end of the pipe when the binary exits first.
  char byte = 0;
  ssize_t got = 0;
  while ((got = read(shown[0], &byte, 1)) < 0 && errno == EINTR) {
  }
  if (got == 1) run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  close(shown[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Medians of the runs that went to their end; false when one did not.
struct Figures {
  std::vector<double> firstFrame, exit, peak;
  bool Add(const Run& r) {
    if (r.firstFrameMs < 0 || r.exitMs < 0) return false;
    firstFrame.push_back(r.firstFrameMs), exit.push_back(r.exitMs), peak.push_back(r.peakMb);
    return true;
  }
  void Print(const std::string& what) const {
    if (firstFrame.empty()) return;
    std::printf("%s: first frame shown %.0f ms (fastest %.0f ms), exit %.0f ms, peak memory %.1f MB; median of %zu runs\n",
                what.c_str(), Median(firstFrame), *std::min_element(firstFrame.begin(), firstFrame.end()), Median(exit),
                Median(peak), firstFrame.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int largest = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
  const std::string binary = argc > 3 ? argv[3] : WRENCHLY_BINARY;
  fs::path scratch = fs::temp_directory_path() / "wrenchly-startup-bench";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::string why;
  bool window = engine::VirtualDisplay::Ensure(why);
  for (int copies = 1; copies <= largest; copies *= 2) {
    int models = 0;
    fs::path content = ContentWithCopies(scratch, copies, models);
    for (bool headless : {true, false}) {
      if (!headless && !window) {
        std::printf("window: skipped (%s)\n", why.c_str());
        continue;
      }
      const std::string what = std::string(headless ? "headless" : "window") + ", " + std::to_string(models) + " car models";
      Figures game, bare;
      for (int i = 0; i < runs; ++i) {
        // A fresh data folder each run: a new game, no save to read.
        fs::path data = scratch / ("data-" + std::to_string(i));
        fs::remove_all(data);
        std::vector<std::string> args{binary, "--frames", "1", "--data-dir", data.string()};
        if (headless) args.insert(args.begin() + 1, "--headless");
        if (!game.Add(RunOnce(args, content))) {
          std::printf("%s: the game did not run to its end\n", what.c_str());
          break;
        }
        // The bare window right after each game window, so both see the machine as it is then.
        if (!headless && !bare.Add(RunOnce({WRENCHLY_BARE_WINDOW}, content)))
          std::printf("bare SDL2 + OpenGL 3.3 window: did not run to its end\n");
      }
      game.Print(what);
      bare.Print("  bare SDL2 + OpenGL 3.3 window beside it");
    }
  }
  fs::remove_all(scratch);
  return 0;
}
