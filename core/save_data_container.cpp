/*
 * Finds the scene's save controller and counts the saves asked of it, one per call.
 */
#include "core/save_data_container.h"

#include "core/scene_singleton.h"

namespace wrenchly {

SaveDataContainer* SaveDataContainer::Instance(const engine::World& world) {
  return SceneSingleton<SaveDataContainer>(world);
}

void SaveDataContainer::Save() {
  engine::Log::Debug("SAVE");
  ++_saveCount;
}

}  // namespace wrenchly
