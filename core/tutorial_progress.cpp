/*
 * Looks the tutorial up through its interface on each call, so a world without one reports that
 * none is running.
 */
#include "core/tutorial_progress.h"

#include "engine/scene/scene_interface.h"

namespace wrenchly {

TutorialProgress* TutorialProgress::Of(const engine::World& world) {
  return engine::SceneInterface<TutorialProgress>(world);
}

bool TutorialProgress::Running(const engine::World& world) {
  auto* tutor = Of(world);
  return tutor && tutor->IsStarted();
}

}  // namespace wrenchly
