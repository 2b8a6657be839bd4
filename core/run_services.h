#pragma once
// The services the game manager asks for and the floors above provide: writing the game (the
// save controller) and the reminder notification of a run (the notifications).
#include <string>

#include "engine/scene/scene.h"

namespace wrenchly {

class GameSaver {
 public:
  static GameSaver* Of(const engine::World& world);
  virtual ~GameSaver() = default;
  // False when the game could not be written.
  virtual bool Save() = 0;
  // Before a new game in place of this one: the save file (and its backup) is renamed to keep
  // it, so the run that follows starts afresh. False when it could not be kept.
  virtual bool SetAsideForNewGame() = 0;
};

class Notifications {
 public:
  static Notifications* Of(const engine::World& world);
  virtual ~Notifications() = default;
  // `delay` in seconds.
  virtual void SendNotification(const std::string& title, const std::string& message, int delay) = 0;
  // The same in place of the notification under `key`, also one a previous run left behind.
  virtual void SendNotification(const std::string& key, const std::string& title, const std::string& message,
                                int delay) = 0;
  virtual void CancelNotification(const std::string& key) = 0;
};

}  // namespace wrenchly
