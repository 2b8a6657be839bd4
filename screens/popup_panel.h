#pragma once
// A modal popup: while it is shown the game stands still (time scale 0), so order, parking and
// auction countdowns wait for the player; any of its close buttons hides it and restarts time.
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

// The one pause rule of every pausing panel (the popups, the pause panel, the settings): the
// game stands still (time scale 0) while any of them is shown and goes on when the last one
// closes, so a panel opened over another keeps the game still after the upper one closes.
void HoldGameStill(engine::World& world);
void LetGameGoOnUnlessHeld(engine::World& world, const engine::Component& closing);

class PopupPanel : public engine::Component {
  WRENCHLY_COMPONENT(PopupPanel)
 public:
  void Fields(engine::FieldList& f) override { f("_closeButtons", _closeButtons); }
  virtual void Open(bool show) { gameObject().SetActive(show); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::vector<engine::Ref<engine::Button>> _closeButtons;
};

// The car-choice popup adds nothing and gives its close buttons no handler.
class ChooseCarPanel : public PopupPanel {
  WRENCHLY_COMPONENT(ChooseCarPanel)
 public:
  void Start() override {}
};

}  // namespace wrenchly
