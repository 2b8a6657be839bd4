#pragma once
// Local notifications. Until the desktop's notification service is wired in, the component
// records and logs what the game schedules.
#include <string>
#include <vector>

#include "core/run_services.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class Hx_Notifications : public engine::Component, public Notifications {
  WRENCHLY_COMPONENT(Hx_Notifications)
 public:
  struct Scheduled {
    std::string title, message;
    int delay = 0;  // seconds
  };

  static Hx_Notifications* instance(const engine::World& world);

  // Keeps the first component of the scene; a later copy removes itself.
  void Awake() override;

  void SendNotification(const std::string& title, const std::string& message, int delay) override;
  const std::vector<Scheduled>& ScheduledNotifications() const { return _scheduled; }

 private:
  std::vector<Scheduled> _scheduled;
};

}  // namespace wrenchly
