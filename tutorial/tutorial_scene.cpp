#include "tutorial/tutorial_scene.h"

#include "tutorial/tutorial_manager1.h"

namespace wrenchly {

void BuildTutorial(engine::World& world) { world.CreateObject("Tutorial").AddComponent<TutorialManager1>(); }

}  // namespace wrenchly
