/*
 * Delivers notifications in two ways: one for now goes over D-Bus to the desktop's notification
 * daemon, and one for later becomes a systemd user timer that runs notify-send, so it does not
 * need the game to be running. The bus connection is opened on first use and kept until
 * destruction. Timers are found again by the unit name derived from their key, which is how
 * TakeBack stops what LeaveForLater started. A second implementation just logs, for headless runs.
 */
#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "outreach/notification_service.h"
#include "outreach/spawn.h"

namespace wrenchly {
namespace {

constexpr const char* kAppName = "Wrenchly";

std::string RuntimeDir() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  return dir && *dir ? dir : "";
}

// The session bus's address, without ever starting a bus of our own.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  const std::string runtime = RuntimeDir();
  std::error_code ec;
  // The error_code overload keeps a directory that cannot be read from throwing; it counts as no
  // bus.
  if (!runtime.empty() && std::filesystem::exists(runtime + "/bus", ec)) return "unix:path=" + runtime + "/bus";
  return {};
}

// The user's systemd instance keeps this socket in the runtime directory, so its presence tells
// whether systemd-run --user has anything to talk to, without starting a process to find out.
bool HasUserSystemd() {
  const std::string runtime = RuntimeDir();
  std::error_code ec;
  return !runtime.empty() && std::filesystem::exists(runtime + "/systemd/private", ec);
}

class DesktopNotifications : public NotificationService {
 public:
  ~DesktopNotifications() override {
    if (bus_) {
      // A private connection has to be closed before its last reference is dropped; libdbus does
      // not close it by itself.
      dbus_connection_close(bus_);
      dbus_connection_unref(bus_);
    }
  }

  bool ShowNow(const std::string& title, const std::string& message) override {
    DBusConnection* bus = Bus();
    if (!bus) return false;
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "Notify");
    if (!call) return false;
    const std::string summary = NotificationSummary(title);
    const char* app = kAppName;
    const char* icon = "wrenchly";
    const char* summaryText = summary.c_str();
    const char* body = message.c_str();
    dbus_uint32_t replaces = 0;
    dbus_int32_t timeout = -1;
    DBusMessageIter args, actions, hints;
    // The arguments must follow the order and types of the Notify method: application, id to
    // replace, icon, summary, body, actions, hints, timeout. Zero replaces nothing, and -1 leaves
    // the timeout to the daemon. Once one append fails, `ok` skips the rest and the message is not
    // sent.
    dbus_message_iter_init_append(call, &args);
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // Actions and hints are unused but still part of the signature, so each is sent as an empty
    // array.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    // Sent without waiting for the answer: a busy notification daemon must not stall a frame.
    ok = ok && dbus_connection_send(bus, call, nullptr);
    // Sending queues the message, and no main loop drives this connection here, so the flush is
    // what pushes it out. The message can be released afterwards because the connection holds its
    // own reference while it needs one.
    if (ok) dbus_connection_flush(bus);
    dbus_message_unref(call);
    return ok;
  }

  // Returns true only when systemd-run exits with 0. It refuses a unit name that is still in use,
  // so a timer waiting under the same key has to be taken back before a new one is left.
  bool LeaveForLater(const std::string& key, const std::string& title, const std::string& message,
                     long seconds) override {
    if (!HasUserSystemd()) {
      engine::Log::Debugf("There is no user session to leave the notification \"{}\" with; it is dropped", message);
      return false;
    }
    const int code = RunToEnd(SystemdTimerCommand(key, title, message, seconds));
    if (code != 0) engine::Log::Warningf("systemd-run did not take the notification \"{}\" (exit {})", message, code);
    return code == 0;
  }

  void TakeBack(const std::string& key) override {
    if (!HasUserSystemd()) return;
    // Stopping a timer that is not there fails quietly; that is the usual case.
    RunToEnd({"systemctl", "--user", "--quiet", "stop", NotificationUnit(key) + ".timer"});
  }

 private:
  DBusConnection* Bus() {
    // One attempt is made per object: after a failure triedBus_ stays set and later calls return
    // null at once, without another connection attempt or warning.
    if (bus_ || triedBus_) return bus_;
    triedBus_ = true;
    const std::string address = SessionBusAddress();
    if (address.empty()) {
      engine::Log::Debug("There is no desktop session bus; notifications are not shown");
      return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    // A private connection must register before it can call others on the bus. When that fails it
    // is closed here and set to null, so both kinds of failure share the report below.
    if (bus && !dbus_bus_register(bus, &error)) {
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
      bus = nullptr;
    }
    if (!bus) {
      engine::Log::Warningf("The desktop session bus cannot be reached: {}", error.message ? error.message : "");
      dbus_error_free(&error);
      return nullptr;
    }
    // Without this, libdbus could end the whole process when the session bus goes away.
    dbus_connection_set_exit_on_disconnect(bus, false);
    bus_ = bus;
    return bus_;
  }

  DBusConnection* bus_ = nullptr;
  bool triedBus_ = false;
};

class LoggedNotifications : public NotificationService {
 public:
  bool ShowNow(const std::string& title, const std::string& message) override {
    engine::Log::Debugf("Notification: \"{}\" \"{}\"", title, message);
    return true;
  }
  bool LeaveForLater(const std::string& key, const std::string&, const std::string& message, long seconds) override {
    engine::Log::Debugf("A headless run leaves no notification behind: \"{}\" ({}, in {} s) is dropped", message, key,
                       seconds);
    return false;
  }
  void TakeBack(const std::string&) override {}
};

}  // namespace

std::unique_ptr<NotificationService> MakeDesktopNotifications() { return std::make_unique<DesktopNotifications>(); }
std::unique_ptr<NotificationService> MakeLoggedNotifications() { return std::make_unique<LoggedNotifications>(); }

// A title that is empty or only spaces and tabs becomes the application name, so a notification
// does not appear without a heading.
std::string NotificationSummary(const std::string& title) {
  return title.find_first_not_of(" \t") == std::string::npos ? kAppName : title;
}

std::vector<std::string> SystemdTimerCommand(const std::string& key, const std::string& title,
                                             const std::string& message, long seconds) {
  // Zero or negative seconds become 1, as in --on-active=1s. AccuracySec is set because systemd
  // may otherwise fire a timer up to a minute late, and --collect unloads a failed unit too, so
  // its name can be used again. The first "--" ends systemd-run's options and the second
  // notify-send's, so a title starting with a dash is still read as text.
  return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + NotificationUnit(key),
          "--on-active=" + std::to_string(std::max(1L, seconds)) + "s", "--timer-property=AccuracySec=1s", "--",
          "notify-send", std::string("--app-name=") + kAppName, "--", NotificationSummary(title), message};
}

std::string NotificationUnit(const std::string& key) {
  std::string unit = "wrenchly-notice-";
  // The key "Daily_1" becomes "wrenchly-notice-daily-1". Keys that differ only in case or
  // punctuation share one unit, so callers need keys that differ in letters or digits.
  for (unsigned char c : key) unit += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
  return unit;
}

}  // namespace wrenchly
