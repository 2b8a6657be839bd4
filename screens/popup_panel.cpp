#include "screens/popup_panel.h"

#include "engine/scene/world.h"

namespace wrenchly {

void PopupPanel::Start() {
  for (const auto& ref : _closeButtons)
    if (auto* b = ref.Get()) b->onClick.AddListener([this] { Open(false); });
}

void PopupPanel::OnEnable() { world().time().timeScale = 0; }

// Time goes on only when the last pausing popup is gone: a popup opened over another (the
// no-parking popup over the order details) keeps the game still after the first one closes.
void PopupPanel::OnDisable() {
  for (PopupPanel* other : world().FindAllOf<PopupPanel>(false))
    if (other != this && other->isActiveAndEnabled()) return;
  world().time().timeScale = 1;
}

}  // namespace wrenchly
