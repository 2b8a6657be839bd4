#pragma once
// A display to open windows on for tests and benchmarks on machines without one (CI): when
// DISPLAY is not set, a private virtual X server (Xvfb, software OpenGL through Mesa) is
// started for this process and stopped when it ends.
#include <string>

namespace engine {

class VirtualDisplay {
 public:
  // True when windows can be opened: DISPLAY was set, or a virtual server now runs. False,
  // with the reason, when neither is possible.
  static bool Ensure(std::string& why);
};

}  // namespace engine
