/*
 * Hooks the panel's buttons to HxAdsManager calls at start, then rewrites the rewarded-ready label
 * on each Update from the manager's current answer.
 */
#include "outreach/ads_test_panel.h"

#include "core/widgets.h"
#include "outreach/hx_ads_manager.h"

namespace wrenchly {

void HxAdsTest::Fields(engine::FieldList& f) {
  f("loadInterButton", loadInterButton);
  f("showInterButton", showInterButton);
  f("loadRewardButton", loadRewardButton);
  f("showRewardButton", showRewardButton);
  f("loadBannerButton", loadBannerButton);
  f("showBanner", showBanner);
  f("isAvailableInterstitialText", isAvailableInterstitialText);
  f("isAvailableRewardedText", isAvailableRewardedText);
}

void HxAdsTest::Start() {
  // The manager is looked up at each click instead of being kept from the start, so a click while
  // there is none does nothing and no stale pointer is held. The member pointer lets one helper
  // serve all six buttons.
  const auto wire = [this](engine::Ref<engine::Button>& button, void (HxAdsManager::*action)()) {
    if (auto* b = button.Get())
      b->onClick.AddListener([this, action] {
        if (HxAdsManager* ads = HxAdsManager::Instance(world())) (ads->*action)();
      });
  };
  wire(loadInterButton, &HxAdsManager::LoadInterstitialAdsTest);
  wire(showInterButton, &HxAdsManager::ShowInterstitial);
  wire(loadRewardButton, &HxAdsManager::LoadRewardAdsTest);
  wire(showRewardButton, &HxAdsManager::ShowRewarded);
  wire(loadBannerButton, &HxAdsManager::LoadBannerAdsTest);
  wire(showBanner, &HxAdsManager::ShowBanner);
}

void HxAdsTest::Update() {
  if (isAvailableRewardedText.Get())
    SetLabel(isAvailableRewardedText.Get(),
             std::string("IsAvailableRew = ") + (HxAdsManager::IsAvailableRewarded(world()) ? "True" : "False"));
}

}  // namespace wrenchly
