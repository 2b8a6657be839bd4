#pragma once
// The advertisements. Until an ad network is wired in, the manager records and logs what the
// game asks of it, so the calls can be watched.
#include "engine/scene/scene.h"

namespace wrenchly {

class HxAdsManager : public engine::Component {
  WRENCHLY_COMPONENT(HxAdsManager)
 public:
  static HxAdsManager* Instance(const engine::World& world);

  // Keeps the first manager of the scene; a later copy removes itself.
  void Awake() override;

  void ShowInterstitial();
  int InterstitialRequests() const { return _interstitialRequests; }
  // No ad network is wired in yet, so no rewarded advertisement is ever ready to show.
  bool IsAvailableRewarded() const { return false; }
  void ShowRewarded() {
    ++_rewardedRequests;
    engine::Log::Debug("ShowRewarded");
  }
  int RewardedRequests() const { return _rewardedRequests; }
  // Raised when a rewarded advertisement has been watched to the end.
  engine::Event<> IncentivizedComplited;

 private:
  int _interstitialRequests = 0;
  int _rewardedRequests = 0;
};

}  // namespace wrenchly
