/*
 * Keeps waiting notifications in memory and passes them to a NotificationService. Both
 * SendNotification forms end in Schedule, which sets the due time; Update shows what has fallen
 * due, and HandOver gives the rest to the service on quit or destruction.
 */
#include "outreach/hx_notifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/game_settings.h"
#include "core/scene_singleton.h"
#include "engine/core/application.h"
#include "outreach/keep_first.h"

namespace wrenchly {
namespace {

// The slot keeps its pointer after a component copies it, so later components get the same service
// until UseService replaces it.
std::shared_ptr<NotificationService>& ServiceForNext() {
  static std::shared_ptr<NotificationService> service;
  return service;
}

}  // namespace

Hx_Notifications* Hx_Notifications::instance(const engine::World& world) {
  return SceneSingleton<Hx_Notifications>(world);
}

void Hx_Notifications::UseService(std::shared_ptr<NotificationService> service) {
  ServiceForNext() = std::move(service);
}

// Chosen at first use and then cached, so a UseService call after that does not affect this
// component.
NotificationService& Hx_Notifications::Service() {
  if (!_service) {
    _service = ServiceForNext();
    if (!_service)
      _service = engine::Application::Instance().isHeadless ? std::shared_ptr<NotificationService>(MakeLoggedNotifications())
                                                             : std::shared_ptr<NotificationService>(MakeDesktopNotifications());
  }
  return *_service;
}

void Hx_Notifications::Awake() { KeepFirst(*this, instance(world())); }

void Hx_Notifications::SendNotification(const std::string& title, const std::string& message, int delay) {
  // A notification of its own still needs a name for the systemd timer it may become.
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  // The counter separates two sends in one clock tick: stamp 500 gives "once-500-1" and
  // "once-500-2". The stamp separates components, whose counters each start at zero. Schedule
  // fills in the empty due time.
  Schedule({"once-" + std::to_string(stamp) + "-" + std::to_string(++_unkeyed), title, message, delay, {}});
}

void Hx_Notifications::SendNotification(const std::string& key, const std::string& title, const std::string& message,
                                        int delay) {
  // Cancelling comes first and does not depend on the settings: with notifications off, the old
  // one is still taken back and no new one is added.
  CancelNotification(key);
  Schedule({key, title, message, delay, {}});
}

void Hx_Notifications::CancelNotification(const std::string& key) {
  const auto before = _scheduled.size();
  std::erase_if(_scheduled, [&](const Scheduled& s) { return s.key == key; });
  if (_scheduled.size() != before) engine::Log::Debugf("Notification {} taken back", key);
  Service().TakeBack(key);
}

void Hx_Notifications::Schedule(Scheduled note) {
  // Without a settings service, notifications count as on.
  if (const SettingsService* settings = SettingsService::Of(world()); settings && !settings->Values().notifications) {
    engine::Log::Debugf("Notifications are off; \"{}\" is not scheduled", note.message);
    return;
  }
  // A negative delay counts as zero, so -5 falls due at the next Update.
  note.due = WallClock::Now().AddSeconds(std::max(0, note.delay));
  engine::Log::Debugf("Notification scheduled in {} s: \"{}\" \"{}\"", note.delay, note.title, note.message);
  _scheduled.push_back(std::move(note));
}

void Hx_Notifications::Update() {
  if (_scheduled.empty()) return;
  const DateTime now = WallClock::Now();
  // Due notes are moved out first and shown afterwards, so the service is not called while the
  // list is being walked.
  std::vector<Scheduled> due;
  for (auto it = _scheduled.begin(); it != _scheduled.end();) {
    if (now.ticks >= it->due.ticks) {
      due.push_back(std::move(*it));
      it = _scheduled.erase(it);
    } else {
      ++it;
    }
  }
  for (const Scheduled& note : due) {
    engine::Log::Debugf("Notification due: \"{}\" \"{}\"", note.title, note.message);
    Service().ShowNow(note.title, note.message);
  }
}

void Hx_Notifications::Start() { _onQuit = engine::Application::Instance().onQuit.Add(this, &Hx_Notifications::HandOver); }

void Hx_Notifications::OnDestroy() {
  engine::Application::Instance().onQuit.Remove(_onQuit);
  HandOver();
}

// Quit and destruction can both lead here; clearing the list makes the second call do nothing.
void Hx_Notifications::HandOver() {
  if (_scheduled.empty()) return;
  const DateTime now = WallClock::Now();
  for (const Scheduled& note : _scheduled) {
    // Rounded up so that nothing appears early: 12.3 s left becomes 13. A note already due but not
    // yet shown gets the minimum of 1.
    const auto seconds = static_cast<long>(std::ceil(note.due.SecondsSince(now)));
    Service().LeaveForLater(note.key, note.title, note.message, std::max(1L, seconds));
  }
  _scheduled.clear();
}

}  // namespace wrenchly
