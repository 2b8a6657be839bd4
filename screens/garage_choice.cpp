/*
 * Looks up the world's garage picker by its interface, not its class.
 */
#include "screens/garage_choice.h"

#include "engine/scene/scene_interface.h"

namespace wrenchly {

GarageChoice* GarageChoice::Of(const engine::World& world) { return engine::SceneInterface<GarageChoice>(world); }

}  // namespace wrenchly
