/*
 * Starts programs with posix_spawnp and collects their exit status with waitpid. The detached call
 * leaves that wait to a background thread and the other blocks on it, so in both cases a finished
 * child does not linger as a zombie.
 */
#include "outreach/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace wrenchly {
namespace {

pid_t Start(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The pointers borrow from `argv`, which outlives the spawn call; the list must end with a null
  // pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // The error number is the return value; errno is not used for it.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    engine::Log::Warningf("{} could not be started: {}", argv[0], std::strerror(error));
    return -1;
  }
  return pid;
}

int Reap(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
  const pid_t pid = Start(argv);
  if (pid < 0) return false;
  std::thread([pid] { Reap(pid); }).detach();
  return true;
}

int RunToEnd(const std::vector<std::string>& argv) {
  const pid_t pid = Start(argv);
  return pid < 0 ? -1 : Reap(pid);
}

}  // namespace wrenchly
