/*
 * Finds the component of a world that implements each service interface, so callers need not know
 * its class.
 */
#include "core/run_services.h"

#include "engine/scene/scene_interface.h"

namespace wrenchly {

GameSaver* GameSaver::Of(const engine::World& world) { return engine::SceneInterface<GameSaver>(world); }

Notifications* Notifications::Of(const engine::World& world) { return engine::SceneInterface<Notifications>(world); }

}  // namespace wrenchly
