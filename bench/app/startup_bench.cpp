// Start-up benchmark: starts the game's binary for one frame (`--frames 1`), headless and in a
// window, and times it from the start of the process to its exit, which bounds the time to the
// first frame shown from above. Runs on the content as it is and on copies of it with the car
// models repeated under new names, so that the growth with the number of car models shows.
// Prints the median of the runs; asserts nothing.
//
//   startup_bench [runs] [largest copy factor] [binary]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

// Milliseconds from spawning the binary to its exit, or a negative number when it failed.
double RunOnce(const std::vector<std::string>& args, const fs::path& content) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("WRENCHLY_CONTENT=", 0) != 0) env.emplace_back(*e);
  env.push_back("WRENCHLY_CONTENT=" + content.string());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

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
      std::vector<double> ms;
      for (int i = 0; i < runs; ++i) {
        // A fresh data folder each run: a new game, no save to read.
        fs::path data = scratch / ("data-" + std::to_string(i));
        fs::remove_all(data);
        std::vector<std::string> args{binary, "--frames", "1", "--data-dir", data.string()};
        if (headless) args.insert(args.begin() + 1, "--headless");
        double t = RunOnce(args, content);
        if (t < 0) {
          std::printf("%s, %d car models: the game did not run to its end\n", headless ? "headless" : "window", models);
          break;
        }
        ms.push_back(t);
      }
      if (ms.empty()) continue;
      std::printf("%s, %d car models: start to first frame and exit, median of %zu runs %.0f ms (fastest %.0f ms)\n",
                  headless ? "headless" : "window", models, ms.size(), Median(ms), *std::min_element(ms.begin(), ms.end()));
    }
  }
  fs::remove_all(scratch);
  return 0;
}
