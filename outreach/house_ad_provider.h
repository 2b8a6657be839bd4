#pragma once
// The desktop build's own advertisements: a full-screen panel with one of the game's tips and a
// countdown, in place of an ad network. A rewarded ad watched to its end reports the reward and
// closes; closed early it reports hidden and pays nothing. An interstitial can be closed after
// its first second and closes itself at the end. Loading takes one frame, and `failLoads` makes
// every load fail (the retries can be watched). The countdown runs on real time, so it also
// runs over a popup that holds the game still.
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "outreach/ad_provider.h"

namespace wrenchly {

class HouseAdProvider : public AdProvider {
  WRENCHLY_COMPONENT(HouseAdProvider)
 public:
  float rewardedSeconds = 5;
  float interstitialSeconds = 5;
  float interstitialClosableAfter = 1;
  bool failLoads = false;
  // Localization keys of the cards, each a title key and a text key; a showing takes the next.
  std::vector<std::string> cardTitles, cardTexts;

  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void Update() override;

  std::string ProviderName() const override { return "house"; }
  void SetSdkKey(const std::string&) override {}
  void Initialise() override { _initialisePending = true; }
  void LoadRewarded(const std::string& unitId) override;
  void LoadInterstitial(const std::string& unitId) override;
  bool IsRewardedReady(const std::string& unitId) const override;
  bool IsInterstitialReady(const std::string& unitId) const override;
  void ShowRewarded(const std::string& unitId) override;
  void ShowInterstitial(const std::string& unitId) override;
  void CreateBanner(const std::string& unitId, AdBannerPosition position) override;
  void ShowBanner(const std::string& unitId) override;
  void DestroyBanner(const std::string& unitId) override;
  std::string Showing() const override;
  float SecondsLeft() const override;

  // The panel's close button.
  void Close();

 private:
  enum class Kind { None, Rewarded, Interstitial };
  struct Slot {
    std::string unitId;
    bool loading = false, ready = false;
  };
  void Show(Kind kind, Slot& slot);
  void Finish(bool watchedToEnd);
  void Refresh();
  void SettleLoad(Slot& slot, engine::Event<>& loaded, engine::Event<>& failed);

  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::Text> _cardTitle, _cardText, _countdown;
  engine::Ref<engine::Button> _closeButton;
  Slot _rewarded, _interstitial;
  Kind _showing = Kind::None;
  double _shownAt = 0;
  size_t _nextCard = 0;
  bool _initialisePending = false;
};

}  // namespace wrenchly
