#pragma once
// Where the game's notifications go on the desktop: shown now through the freedesktop
// notification service (the session's D-Bus), or left with the user's systemd as a transient
// timer to be shown after the game has closed. Headless runs show nothing and leave nothing
// behind; tests put a fake service in place.
#include <memory>
#include <string>
#include <vector>

namespace wrenchly {

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // False when there is no desktop to show it on.
  virtual bool ShowNow(const std::string& title, const std::string& message) = 0;
  // Shows it `seconds` from now even when the game is closed; `key` names it so a later run can
  // take it back. False when there is no user session to leave it with.
  virtual bool LeaveForLater(const std::string& key, const std::string& title, const std::string& message,
                             long seconds) = 0;
  // Takes back what an earlier run left under `key` (nothing when there is none).
  virtual void TakeBack(const std::string& key) = 0;
};

// The freedesktop service and the user's systemd.
std::unique_ptr<NotificationService> MakeDesktopNotifications();
// Logs what would be shown and keeps nothing.
std::unique_ptr<NotificationService> MakeLoggedNotifications();

// A summary line for the desktop: a blank title shows the game's name.
std::string NotificationSummary(const std::string& title);
// The systemd unit of a notification key: only letters, digits and "-".
std::string NotificationUnit(const std::string& key);
// The command that leaves a notification with the user's systemd: a transient timer that runs
// notify-send once, `seconds` from now; title and message are arguments of their own.
std::vector<std::string> SystemdTimerCommand(const std::string& key, const std::string& title,
                                             const std::string& message, long seconds);

}  // namespace wrenchly
