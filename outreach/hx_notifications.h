#pragma once
// Local notifications on the desktop. What the game schedules is kept here with its due time on
// the wall clock: one that falls due while the game runs is shown then; whatever is still
// waiting when the game closes is left with the user's systemd, to be shown on time. A
// notification scheduled under a key replaces the one of that key, also the one an earlier run
// left behind, so every start keeps one waiting-customer reminder, not one more each time.
#include <memory>
#include <string>
#include <vector>

#include "core/run_services.h"
#include "core/wall_clock.h"
#include "engine/scene/scene.h"
#include "outreach/notification_service.h"

namespace wrenchly {

class Hx_Notifications : public engine::Component, public Notifications {
  WRENCHLY_COMPONENT(Hx_Notifications)
 public:
  struct Scheduled {
    std::string key, title, message;
    int delay = 0;  // seconds, as asked
    DateTime due;
  };

  static Hx_Notifications* instance(const engine::World& world);
  // The service the next component takes (tests put a fake one here); null: the desktop's, or
  // the logging one in a headless run.
  static void UseService(std::shared_ptr<NotificationService> service);

  // Keeps the first component of the scene; a later copy removes itself.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Schedules a notification of its own.
  void SendNotification(const std::string& title, const std::string& message, int delay) override;
  // Schedules it in place of the one under `key`.
  void SendNotification(const std::string& key, const std::string& title, const std::string& message,
                        int delay) override;
  // Takes back the notification under `key`, whether it waits here or was left by an earlier run.
  void CancelNotification(const std::string& key) override;
  const std::vector<Scheduled>& ScheduledNotifications() const { return _scheduled; }

 private:
  void Schedule(Scheduled note);
  NotificationService& Service();
  // What still waits goes to the desktop, when the game quits or this run's scene goes.
  void HandOver();

  std::vector<Scheduled> _scheduled;
  std::shared_ptr<NotificationService> _service;
  int _unkeyed = 0;
  engine::EventToken _onQuit;
};

}  // namespace wrenchly
