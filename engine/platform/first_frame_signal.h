#pragma once
// Tells a start-up benchmark the moment the first frame is shown. The benchmark passes the
// writing end of a pipe by its number in WRENCHLY_FIRST_FRAME_FD; one byte goes down it right
// after the first frame, and the pipe is closed. Only a pipe is written to, so a stray value
// (a number naming a file or a socket the process holds) changes nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace engine {

class FirstFrameSignal {
 public:
  // Once per process; later calls do nothing.
  static void Send() {
    static bool sent = false;
    if (sent) return;
    sent = true;
    const int fd = Descriptor(std::getenv("WRENCHLY_FIRST_FRAME_FD"));
    if (fd < 0) return;
    const char shown = 'F';
    while (write(fd, &shown, 1) < 0 && errno == EINTR) {
    }
    close(fd);
  }

  // The descriptor the text names when it is a pipe this process holds, or -1.
  static int Descriptor(const char* text) {
    if (!text || !*text) return -1;
    int fd = 0;
    for (std::string_view digits(text); char c : digits) {
      if (c < '0' || c > '9' || fd > 100000) return -1;
      fd = fd * 10 + (c - '0');
    }
    // 0, 1 and 2 are the standard streams, never the benchmark's pipe.
    struct stat info {};
    if (fd < 3 || fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return -1;
    return fd;
  }
};

}  // namespace engine
