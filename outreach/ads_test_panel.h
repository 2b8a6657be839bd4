#pragma once
// The developers' ads panel: buttons that load and show each kind of advert, and whether a
// rewarded one is ready. Its buttons and labels are optional; those present are wired at start.
#include "engine/ui/controls.h"

namespace wrenchly {

class HxAdsTest : public engine::Component {
  WRENCHLY_COMPONENT(HxAdsTest)
 public:
  engine::Ref<engine::Button> loadInterButton, showInterButton, loadRewardButton, showRewardButton, loadBannerButton,
      showBanner;
  engine::Ref<engine::Text> isAvailableInterstitialText, isAvailableRewardedText;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void Update() override;
};

}  // namespace wrenchly
