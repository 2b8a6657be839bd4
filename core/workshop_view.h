#pragma once
// The workshop controller as the floors below the workshop see it: the game manager links to it
// in the content and has it arrange the car for a game mode; parts find their car models through
// it; the camera orbits its car. The workshop controller implements it.
#include "core/game_mode.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarConstructorCore;
class ParametersKeeper;

class WorkshopView : public engine::Component {
 public:
  virtual CarConstructorCore* Controller() = 0;
  // Which parts show and how for `mode`; the screens follow.
  virtual void ArrangeForMode(GameMode mode) = 0;
  // The object holding the car models.
  virtual engine::SceneObject* CarModels() const = 0;
  // The car on the lift; null when none stands there.
  virtual ParametersKeeper* CarOnLift() const = 0;
  // Where the camera looks at the whole car.
  virtual engine::SceneObject* CameraHome() const = 0;
};

}  // namespace wrenchly
