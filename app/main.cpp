// wrenchly: the game. With --headless it runs without a window, for tests, tools and bots.
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/cli.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/app_data.h"
#include "save/save_summary.h"

namespace {

void OnSignal(int) { engine::Application::Instance().RequestQuit(); }

// SIGINT and SIGTERM only ask the game to quit. They are not restarted, so a blocking call (a
// script pipe waiting for its writer) returns and the run ends.
void HandleQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// --check-save: the file read as the game's start reads it, with no window and no scene.
int CheckSave(const std::string& file) {
  const wrenchly::SaveFileCheck check = wrenchly::CheckSaveFile(file, wrenchly::ContentCarModelNames());
  for (const std::string& warning : check.warnings) std::cerr << file << ": " << warning << "\n";
  std::cout << check.summary;
  if (check.refusal.empty()) return 0;
  std::cerr << file << ": cannot be loaded: " << check.refusal << "\n";
  return 1;
}

int Run(const wrenchly::Options& options) {
  // A script that cannot be one is refused before the game is built.
  if (options.script && *options.script != "-") {
    if (std::string why = wrenchly::ScriptFileRefusal(*options.script); !why.empty()) {
      std::cerr << "wrenchly: cannot run the script '" << *options.script << "': " << why << "\n";
      return 2;
    }
  }
  wrenchly::Session session(options);
  int code = 0;
  if (options.script) {
    wrenchly::ScriptRunner runner(session, std::cout);
    if (*options.script == "-") {
      code = runner.RunStream(std::cin, "<stdin>", std::cerr);
    } else {
      std::ifstream file(*options.script);
      if (!file) {
        std::cerr << "cannot read the script '" << *options.script << "'\n";
        session.Quit();
        return 2;
      }
      code = runner.RunStream(file, *options.script, std::cerr);
    }
    if (code == 0 && options.frames) session.StepFrames(*options.frames);
  } else if (options.frames) {
    session.StepFrames(*options.frames);
  } else {
    // No end given: run until quit (a signal, or the window closing). The window steps by
    // the real time each frame took; vsync paces it, the sleep covers a display without it.
    auto frame = std::chrono::duration<double>(options.frameTime);
    auto last = std::chrono::steady_clock::now();
    while (!session.QuitRequested()) {
      auto start = std::chrono::steady_clock::now();
      if (session.window()) {
        session.StepFrame(std::chrono::duration<float>(start - last).count());
        last = start;
      } else {
        session.StepFrame();
      }
      if (!options.headless) std::this_thread::sleep_until(start + frame * 0.9);
    }
  }
  session.Quit();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = wrenchly::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "wrenchly: " << parsed.error << "\n" << wrenchly::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << wrenchly::Usage();
    return 0;
  }
  HandleQuitSignals();
  try {
    if (parsed.options.checkSave) return CheckSave(*parsed.options.checkSave);
    if (parsed.options.dataDir) {
      if (std::string why = engine::AppData::Unusable(*parsed.options.dataDir); !why.empty()) {
        std::cerr << "wrenchly: the data folder '" << *parsed.options.dataDir << "' cannot be used: " << why << "\n";
        return 2;
      }
    }
    return Run(parsed.options);
  } catch (const std::exception& e) {
    engine::Log::Errorf("The game stopped: {}", e.what());
    return 1;
  }
}
