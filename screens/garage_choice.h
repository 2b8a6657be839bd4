#pragma once
// The screens' way to the player's other garages: the garage picker, which the save
// controller's floor provides (it reads the save slots). A world without one has no picker, and
// the screens' buttons for it do nothing.
#include "engine/scene/scene.h"

namespace wrenchly {

class GarageChoice {
 public:
  static GarageChoice* Of(const engine::World& world);
  virtual ~GarageChoice() = default;
  // Shows the garages over the game: play another one, or start one afresh.
  virtual void OpenGaragePicker() = 0;
  // The garage being played starts again as a new game, its old save kept as the backup (a
  // screen's "New game", after its own confirmation).
  virtual void StartPlayedGarageAfresh() = 0;
};

}  // namespace wrenchly
