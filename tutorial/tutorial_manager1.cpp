#include "tutorial/tutorial_manager1.h"

#include "core/scene_singleton.h"

namespace wrenchly {

TutorialManager1* TutorialManager1::Instance(const engine::World& world) {
  return SceneSingleton<TutorialManager1>(world);
}

bool TutorialManager1::Running(const engine::World& world) {
  auto* tutor = Instance(world);
  return tutor && tutor->TutorStarted;
}

engine::Routine TutorialManager1::Init() {
  engine::Log::Debug("Tutorial started");
  co_return;
}

}  // namespace wrenchly
