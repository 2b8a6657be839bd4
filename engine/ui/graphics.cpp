/*
 * Works out what CanvasGroups do to an object by walking from it up to the root, skipping disabled
 * groups.
 */
#include "engine/ui/graphics.h"

namespace engine {

// Each alpha is clamped before multiplying: 0.5 inside 0.5 gives 0.25, and a group set to 2 counts
// as 1.
float CanvasGroup::AlphaAt(const SceneObject& object) {
  float a = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= Mathf::Clamp01(g->alpha);
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
