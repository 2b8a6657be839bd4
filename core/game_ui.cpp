/*
 * Helpers that let callers address the world's interface or a scene object without checking that
 * it exists; a missing one turns the request into nothing.
 */
#include "core/game_ui.h"

#include "engine/scene/scene_interface.h"

namespace wrenchly {

GameUi* GameUi::Of(const engine::World& world) { return engine::SceneInterface<GameUi>(world); }

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// A null object counts as hidden, and so does an active one under an inactive parent.
bool IsShown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

void ShowScreenIn(const engine::World& world, ScreenType screenType) {
  if (auto* ui = GameUi::Of(world)) ui->ShowScreen(screenType);
}

void SetTaskListButtonInteractable(const engine::World& world, bool on) {
  if (auto* ui = GameUi::Of(world)) ui->SetTaskListButtonInteractable(on);
}

}  // namespace wrenchly
