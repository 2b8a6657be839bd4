#include "app/game_setup.h"

namespace wrenchly {

void BuildGame(engine::World& world) {
  // The subsystems of the game add their scene here as they arrive; an empty world still runs.
  (void)world;
}

}  // namespace wrenchly
