#pragma once
// Starting a desktop helper program (the link handler, the user's systemd): straight from its
// argument list, found on PATH, never through a shell, so nothing in an argument is read as a
// command. Its standard input is /dev/null.
#include <string>
#include <vector>

namespace wrenchly {

// Starts `argv` and does not wait; the child is reaped in the background. False when it could
// not be started.
bool SpawnDetached(const std::vector<std::string>& argv);
// Starts `argv` and waits for it; its exit code, or -1 when it could not be started or did not
// exit normally.
int RunToEnd(const std::vector<std::string>& argv);

}  // namespace wrenchly
