/*
 * Stops the world clock when a panel is enabled. On disable it searches the world for another
 * PopupPanel or ExtendTimePopup still showing, so no count of open panels has to be kept.
 */
#include "screens/popup_panel.h"

#include "engine/scene/world.h"
#include "screens/order_screens.h"

namespace wrenchly {
namespace {

template <class Panel>
bool AnotherShown(engine::World& world, const engine::Component& closing) {
  // The closing panel is skipped, or it could hold the game still on its own account.
  for (Panel* other : world.FindAllOf<Panel>(false))
    if (other != &closing && other->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

void HoldGameStill(engine::World& world) { world.time().timeScale = 0; }

void LetGameGoOnUnlessHeld(engine::World& world, const engine::Component& closing) {
  if (AnotherShown<PopupPanel>(world, closing) || AnotherShown<ExtendTimePopup>(world, closing)) return;
  world.time().timeScale = 1;
}

void PopupPanel::Start() {
  for (const auto& ref : _closeButtons)
    if (auto* b = ref.Get()) b->onClick.AddListener([this] { Open(false); });
}

void PopupPanel::OnEnable() { HoldGameStill(world()); }

void PopupPanel::OnDisable() { LetGameGoOnUnlessHeld(world(), *this); }

}  // namespace wrenchly
