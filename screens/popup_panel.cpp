#include "screens/popup_panel.h"

#include "engine/scene/world.h"

namespace wrenchly {

void PopupPanel::Start() {
  for (const auto& ref : _closeButtons)
    if (auto* b = ref.Get()) b->onClick.AddListener([this] { Open(false); });
}

void PopupPanel::OnEnable() { world().time().timeScale = 0; }

void PopupPanel::OnDisable() { world().time().timeScale = 1; }

}  // namespace wrenchly
