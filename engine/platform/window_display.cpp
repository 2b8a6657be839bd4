/*
 * Starts an Xvfb child process when DISPLAY is unset or empty, reads the display number it chose
 * from a pipe and sets DISPLAY for this process. The child's id in serverPid marks it as running,
 * so later calls return at once, and StopServer ends it at exit.
 */
#include "engine/platform/window_display.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

pid_t serverPid = 0;

void StopServer() {
  if (serverPid > 0) {
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
    serverPid = 0;
  }
}

}  // namespace

bool VirtualDisplay::Ensure(std::string& why) {
  const char* display = std::getenv("DISPLAY");
  if ((display && *display) || serverPid > 0) return true;
  int fds[2];
  if (pipe(fds) != 0) {
    why = "cannot start a virtual display (no pipe)";
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) {
    why = "cannot start a virtual display (fork failed)";
    return false;
  }
  if (pid == 0) {
    // The server writes the display number it took to this descriptor once it is ready.
    close(fds[0]);
    // The server goes with us, even when we are killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string fd = std::to_string(fds[1]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
           "+extension", "GLX", static_cast<char*>(nullptr));
    // _exit skips the atexit handlers and stdio buffers that fork copied from the parent.
    _exit(127);
  }
  // With the parent's copy of the write end closed, a server that fails to start ends the read
  // below with nothing, instead of leaving it blocked.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    why = "no display, and the virtual display (Xvfb, from the xvfb package) could not be started";
    return false;
  }
  serverPid = pid;
  std::atexit(StopServer);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace engine
