#pragma once
// A button that turns a watched rewarded advertisement into money: it pays `_reward` once per
// showing, for an ad it asked for itself, is usable only while an ad is ready and is dimmed
// while none is.
#include <cstdint>

#include "engine/ui/controls.h"

namespace wrenchly {

class EarnButton : public engine::Component {
  WRENCHLY_COMPONENT(EarnButton)
 public:
  static constexpr float kUnavailableAlpha = 0.6f;

  void Fields(engine::FieldList& f) override { f("_reward", _reward); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void EarnButtonHandler();
  void GiveReward();
  // An ad closed early or not shown at all: the next completed one is someone else's.
  void ForgetRequest();
  int32_t Reward() const { return _reward; }

 private:
  int32_t _reward = 100;
  bool _requestedAd = false;  // the ad being shown was asked for by this button
  engine::Ref<engine::Button> _earnButton;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace wrenchly
