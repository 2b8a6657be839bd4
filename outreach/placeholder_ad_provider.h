#pragma once
// The developers' stand-in for an ad network: every ad is ready at once and nothing is shown
// by it; with it the ads manager shows its own placeholder panel (debug ads).
#include "outreach/ad_provider.h"

namespace wrenchly {

class PlaceholderAdProvider : public AdProvider {
  WRENCHLY_COMPONENT(PlaceholderAdProvider)
 public:
  void Update() override {
    if (!_initialisePending) return;
    _initialisePending = false;
    callbacks.Initialised.Raise();
  }
  std::string ProviderName() const override { return "placeholder"; }
  void SetSdkKey(const std::string&) override {}
  void Initialise() override { _initialisePending = true; }
  void LoadRewarded(const std::string&) override { callbacks.RewardedLoaded.Raise(); }
  void LoadInterstitial(const std::string&) override { callbacks.InterstitialLoaded.Raise(); }
  bool IsRewardedReady(const std::string&) const override { return true; }
  bool IsInterstitialReady(const std::string&) const override { return true; }
  void ShowRewarded(const std::string&) override {}
  void ShowInterstitial(const std::string&) override {}
  void CreateBanner(const std::string&, AdBannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}

 private:
  bool _initialisePending = false;
};

}  // namespace wrenchly
