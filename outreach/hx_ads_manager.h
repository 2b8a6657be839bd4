#pragma once
// The advertisements: one manager for the whole run over an ad provider (the house ads on the
// desktop). It keeps one rewarded ad and one interstitial loaded, loads again after every show,
// hide or failure, answers whether an ad is ready, and tells the game the outcome through three
// events. In debug mode it shows its own placeholder panel instead of an ad.
#include <string>

#include "engine/ui/controls.h"
#include "outreach/ad_provider.h"

namespace wrenchly {

class HxAdsManager : public engine::Component {
  WRENCHLY_COMPONENT(HxAdsManager)
 public:
  enum class BannerPositionEnum { BottomCenter = 0, TopCenter = 1 };
  static constexpr float kLoadRetrySeconds = 3;

  bool isDebugAds = false;
  bool isNeedBanner = false;
  std::string mediationInterstitialId, mediationRewardedId, mediationBannerId;
  AdBannerPosition mediationBannerType = AdBannerPosition::BottomCenter;
  bool isUsedSecondAdSDK = false;
  bool isUsedMediationSDK = false;
  // The network's key; the house ads need none.
  std::string sdkKey;
  engine::Ref<engine::SceneObject> adCanvasGO;
  engine::Ref<engine::Button> fakeAdevertButton;
  engine::Ref<engine::Text> fakeAdevertText;
  engine::Ref<AdProvider> provider;

  // A rewarded ad was watched to its end; a rewarded ad was closed before it; an interstitial
  // (or the placeholder panel) was closed. The events belong to the game, not to one manager, so
  // a screen subscribes without holding a manager; the provider raises them on the main thread.
  static inline engine::Event<> IncentivizedComplited;
  static inline engine::Event<> IncentivizedIncomplited;
  static inline engine::Event<> InterstitialCompleted;

  static HxAdsManager* Instance(const engine::World& world);
  static bool IsAvailableRewarded(const engine::World& world);
  static bool IsAvailableInterstitial(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  // Keeps the first manager of the scene (a later copy removes itself), finds the placeholder
  // panel and closes it.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsAvailableRewardedAds() const;
  bool IsAvailableInterstitialAds() const;
  void ShowRewarded();
  void ShowInterstitial();
  void ShowFakeAd(const std::string& message);
  void CloseFakeAd();
  void ShowBanner();
  void CreateBanner();
  void HideBanner();
  void InitMediationSDK();
  void InitializeRewarded();
  void InitializeInterstitial();
  void LoadMediationRewardedAd();
  void LoadMediationInterstitial();
  void LoadInterstitialAdsTest();
  void LoadRewardAdsTest();
  void LoadBannerAdsTest() {}

  // For the state dump: null, "rewarded", "interstitial" or "placeholder"; seconds the shown
  // ad's countdown still has (negative: none).
  std::string Shown() const;
  float SecondsLeft() const;
  int RewardedRequests() const { return _rewardedRequests; }
  int InterstitialRequests() const { return _interstitialRequests; }
  int RewardedLoads() const { return _rewardedLoads; }

 private:
  void Subscribe(engine::Event<>& event, void (HxAdsManager::*handler)());
  void OnInitialised();
  void OnRewardedLoadFailed();
  void OnInterstitialLoadFailed();
  void OnRewardedHidden();
  void OnRewardReceived(std::string label, int amount);
  void OnInterstitialHidden();
  void Nothing() {}
  engine::Routine RetryAfterPause(void (HxAdsManager::*load)());

  bool _rewardedSubscribed = false, _interstitialSubscribed = false;
  bool _rewardedRetrying = false, _interstitialRetrying = false;
  int _rewardedRequests = 0, _interstitialRequests = 0, _rewardedLoads = 0;
};

}  // namespace wrenchly
