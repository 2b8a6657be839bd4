#pragma once
// What the game needs of an advertisement network, and nothing more: initialise it, load,
// check and show a rewarded ad or an interstitial (and a banner), and hear back. A provider
// raises its callbacks from its own frame step, so they always arrive on the main thread.
#include <string>

#include "engine/scene/scene.h"

namespace wrenchly {

struct AdCallbacks {
  engine::Event<> Initialised;
  engine::Event<> RewardedLoaded, RewardedLoadFailed, RewardedFailedToDisplay, RewardedDisplayed,
      RewardedHidden;
  // The label and the amount the network pays with; the game pays its own amount.
  engine::Event<std::string, int> RewardedRewardReceived;
  engine::Event<> InterstitialLoaded, InterstitialLoadFailed, InterstitialFailedToDisplay, InterstitialDisplayed,
      InterstitialHidden;
};

// Banner positions, as the networks number them.
enum class AdBannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };
WRENCHLY_ENUM_NAMES(AdBannerPosition, "TopLeft", "TopCenter", "TopRight", "Centered", "BottomLeft", "BottomCenter",
                    "BottomRight")

class AdProvider : public engine::Component {
 public:
  virtual std::string ProviderName() const = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialise() = 0;
  virtual void LoadRewarded(const std::string& unitId) = 0;
  virtual void LoadInterstitial(const std::string& unitId) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  virtual void ShowRewarded(const std::string& unitId) = 0;
  virtual void ShowInterstitial(const std::string& unitId) = 0;
  virtual void CreateBanner(const std::string& unitId, AdBannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;
  // What the player sees of the provider now: "rewarded", "interstitial" or "" (nothing), and
  // the seconds its countdown still shows (negative: none).
  virtual std::string Showing() const { return {}; }
  virtual float SecondsLeft() const { return -1; }

  AdCallbacks callbacks;
};

}  // namespace wrenchly
