/*
 * Runs the advertisement cycle between the game and an AdProvider. Start initialises the provider;
 * its Initialised event leads to the subscriptions and the first loads, and from then on the
 * provider's events drive everything: a closed or watched ad raises the game's event and loads the
 * next, a failed load retries after a pause. Show requests go the other way, to the placeholder
 * panel when isDebugAds is set and otherwise to the provider. The provider may be absent, so each
 * method tests the reference before using it.
 */
#include "outreach/hx_ads_manager.h"

#include "core/game_ui.h"
#include "core/scene_singleton.h"
#include "core/widgets.h"
#include "engine/ui/event_system.h"
#include "outreach/keep_first.h"

namespace wrenchly {

void HxAdsManager::Fields(engine::FieldList& f) {
  f("isDebugAds", isDebugAds);
  f("isNeedBanner", isNeedBanner);
  f("mediationInterstitialId", mediationInterstitialId);
  f("mediationRewardedId", mediationRewardedId);
  f("mediationBannerId", mediationBannerId);
  f("mediationBannerType", mediationBannerType);
  f("isUsedSecondAdSDK", isUsedSecondAdSDK);
  f("isUsedMediationSDK", isUsedMediationSDK);
  f("sdkKey", sdkKey);
  f("adCanvasGO", adCanvasGO);
  f("fakeAdevertButton", fakeAdevertButton);
  f("fakeAdevertText", fakeAdevertText);
  f("provider", provider);
}

HxAdsManager* HxAdsManager::Instance(const engine::World& world) { return SceneSingleton<HxAdsManager>(world); }

// A world with no manager answers false, so callers need no null check of their own.
bool HxAdsManager::IsAvailableRewarded(const engine::World& world) {
  const HxAdsManager* ads = Instance(world);
  return ads && ads->IsAvailableRewardedAds();
}

bool HxAdsManager::IsAvailableInterstitial(const engine::World& world) {
  const HxAdsManager* ads = Instance(world);
  return ads && ads->IsAvailableInterstitialAds();
}

// A later copy returns at once, before it wires the close button or touches the panel. The missing
// EventSystem is only logged; setup goes on.
void HxAdsManager::Awake() {
  if (KeepFirst(*this, Instance(world()))) return;
  if (!engine::EventSystem::Current(world())) engine::Log::Error("It seems that the scene doesn't have EventSystem.");
  engine::SceneObject* panel = adCanvasGO.Get();
  // A panel assigned in the scene wins; the lookup by name is the fallback. The result is stored
  // back even when null, because ShowFakeAd, CloseFakeAd and Shown read adCanvasGO.
  if (!panel) panel = gameObject().transform().Find("AdCanvas") ? &gameObject().transform().Find("AdCanvas")->gameObject() : nullptr;
  adCanvasGO = panel;
  if (panel) {
    // References already set are kept; only empty ones are looked up, by child names that must
    // match the scene.
    if (!fakeAdevertButton.Get())
      if (engine::Transform* t = panel->transform().Find("CloseButton")) fakeAdevertButton = t->gameObject().GetComponent<engine::Button>();
    if (!fakeAdevertText.Get())
      if (engine::Transform* t = panel->transform().Find("FakeMessageText")) fakeAdevertText = t->gameObject().GetComponent<engine::Text>();
  }
  if (auto* close = fakeAdevertButton.Get()) close->onClick.AddListener([this] { CloseFakeAd(); });
  CloseFakeAd();
}

void HxAdsManager::Start() {
  if (isUsedMediationSDK) InitMediationSDK();
}

void HxAdsManager::OnDestroy() {
  // The events outlive the manager; what it subscribed to its provider goes with the provider.
  if (AdProvider* p = provider.Get()) {
    AdCallbacks& c = p->callbacks;
    // These events share the type Event<>, so one loop clears them; RewardedRewardReceived carries
    // arguments and is cleared separately. A provider event newly subscribed in this class belongs
    // here too.
    for (engine::Event<>* e : {&c.Initialised, &c.RewardedLoaded, &c.RewardedLoadFailed, &c.RewardedFailedToDisplay,
                               &c.RewardedDisplayed, &c.RewardedHidden, &c.InterstitialLoaded,
                               &c.InterstitialLoadFailed, &c.InterstitialFailedToDisplay, &c.InterstitialHidden})
      e->Clear();
    c.RewardedRewardReceived.Clear();
  }
}

// Readiness is asked of the provider each time and not stored here. It is false without a provider
// or with isUsedMediationSDK off, and isDebugAds plays no part in it.
bool HxAdsManager::IsAvailableRewardedAds() const {
  const AdProvider* p = provider.Get();
  return p && isUsedMediationSDK && p->IsRewardedReady(mediationRewardedId);
}

bool HxAdsManager::IsAvailableInterstitialAds() const {
  const AdProvider* p = provider.Get();
  return p && isUsedMediationSDK && p->IsInterstitialReady(mediationInterstitialId);
}

// The request is counted before any check, so the count includes requests that show nothing. Debug
// mode comes first and never reaches the provider.
void HxAdsManager::ShowRewarded() {
  ++_rewardedRequests;
  engine::Log::Debug("ShowRewarded");
  if (isDebugAds) {
    ShowFakeAd("Incentivized");
    return;
  }
  if (AdProvider* p = provider.Get(); p && isUsedMediationSDK) p->ShowRewarded(mediationRewardedId);
}

void HxAdsManager::ShowInterstitial() {
  ++_interstitialRequests;
  engine::Log::Debug("Interstitial advertisement requested");
  if (isDebugAds) {
    ShowFakeAd("Interstitial");
    return;
  }
  if (AdProvider* p = provider.Get(); p && isUsedMediationSDK) p->ShowInterstitial(mediationInterstitialId);
}

void HxAdsManager::ShowFakeAd(const std::string& message) {
  SetShown(adCanvasGO.Get(), true);
  SetLabel(fakeAdevertText.Get(), message);
}

// Hides the panel before raising the event, so a listener that opens the placeholder again is not
// undone by this call.
void HxAdsManager::CloseFakeAd() {
  SetShown(adCanvasGO.Get(), false);
  if (InterstitialCompleted.HasListeners()) InterstitialCompleted.Raise();
}

void HxAdsManager::ShowBanner() {
  if (isNeedBanner) Invoke(&HxAdsManager::CreateBanner, 2);
}

// Creation must come before showing, and both use mediationBannerId. HideBanner destroys by the
// same id, so the id has to stay unchanged while a banner exists.
void HxAdsManager::CreateBanner() {
  if (AdProvider* p = provider.Get()) {
    p->CreateBanner(mediationBannerId, mediationBannerType);
    p->ShowBanner(mediationBannerId);
  }
}

void HxAdsManager::HideBanner() {
  if (AdProvider* p = provider.Get()) p->DestroyBanner(mediationBannerId);
}

void HxAdsManager::Subscribe(engine::Event<>& event, void (HxAdsManager::*handler)()) { event.Add(this, handler); }

// The order matters: a provider that raises Initialised from inside Initialise() would be missed
// if the subscription came later, and the key has to be set before initialisation begins.
void HxAdsManager::InitMediationSDK() {
  AdProvider* p = provider.Get();
  if (!p) {
    engine::Log::Warning("The ads manager has no ad provider; no advertisement is loaded");
    return;
  }
  Subscribe(p->callbacks.Initialised, &HxAdsManager::OnInitialised);
  p->SetSdkKey(sdkKey);
  p->Initialise();
}

void HxAdsManager::OnInitialised() {
  InitializeInterstitial();
  InitializeRewarded();
}

void HxAdsManager::InitializeInterstitial() {
  AdProvider* p = provider.Get();
  if (!p) return;
  // The flag makes a repeated call load again without subscribing again. With two sets of
  // handlers, one closed interstitial would raise InterstitialCompleted twice and start two loads.
  if (!_interstitialSubscribed) {
    _interstitialSubscribed = true;
    AdCallbacks& c = p->callbacks;
    Subscribe(c.InterstitialLoaded, &HxAdsManager::Nothing);
    Subscribe(c.InterstitialLoadFailed, &HxAdsManager::OnInterstitialLoadFailed);
    // A failure to display loads again at once; only a failure to load goes through the pause.
    Subscribe(c.InterstitialFailedToDisplay, &HxAdsManager::LoadMediationInterstitial);
    Subscribe(c.InterstitialHidden, &HxAdsManager::OnInterstitialHidden);
  }
  LoadMediationInterstitial();
}

void HxAdsManager::InitializeRewarded() {
  AdProvider* p = provider.Get();
  if (!p) return;
  if (!_rewardedSubscribed) {
    _rewardedSubscribed = true;
    AdCallbacks& c = p->callbacks;
    Subscribe(c.RewardedLoaded, &HxAdsManager::Nothing);
    Subscribe(c.RewardedLoadFailed, &HxAdsManager::OnRewardedLoadFailed);
    Subscribe(c.RewardedFailedToDisplay, &HxAdsManager::LoadMediationRewardedAd);
    Subscribe(c.RewardedDisplayed, &HxAdsManager::Nothing);
    Subscribe(c.RewardedHidden, &HxAdsManager::OnRewardedHidden);
    // Added directly because Subscribe accepts only events without arguments.
    c.RewardedRewardReceived.Add(this, &HxAdsManager::OnRewardReceived);
  }
  LoadMediationRewardedAd();
}

// Counts attempts, so the number rises even when there is no provider to load from.
void HxAdsManager::LoadMediationRewardedAd() {
  ++_rewardedLoads;
  if (AdProvider* p = provider.Get()) p->LoadRewarded(mediationRewardedId);
}

void HxAdsManager::LoadMediationInterstitial() {
  if (AdProvider* p = provider.Get()) p->LoadInterstitial(mediationInterstitialId);
}

void HxAdsManager::LoadInterstitialAdsTest() {
  if (isUsedMediationSDK) LoadMediationInterstitial();
}

void HxAdsManager::LoadRewardAdsTest() {
  if (isUsedMediationSDK) LoadMediationRewardedAd();
}

// The retry waits real seconds: a popup that holds the game still (the offer of more time)
// must not hold back the ad it offers.
engine::Routine HxAdsManager::RetryAfterPause(void (HxAdsManager::*load)()) {
  // The retry flag is cleared before the load. If the load fails inside the call,
  // OnRewardedLoadFailed or OnInterstitialLoadFailed can then start the next wait; with the flag
  // still set, that failure would be ignored and the retries would end. The flag is picked by
  // comparing the method pointer, and anything but LoadMediationRewardedAd counts as the
  // interstitial.
  co_await engine::WaitRealSeconds{kLoadRetrySeconds};
  (load == &HxAdsManager::LoadMediationRewardedAd ? _rewardedRetrying : _interstitialRetrying) = false;
  (this->*load)();
}

void HxAdsManager::OnRewardedLoadFailed() {
  engine::Log::Debugf("The rewarded advertisement did not load; again in {} s", kLoadRetrySeconds);
  // One wait at a time: failures at 0 s and 1 s give a single new load at about 3 s, not two. The
  // second is only logged.
  if (_rewardedRetrying) return;
  _rewardedRetrying = true;
  StartRoutine(RetryAfterPause(&HxAdsManager::LoadMediationRewardedAd), "HxAdsManager.LoadMediationRewardedAd");
}

void HxAdsManager::OnInterstitialLoadFailed() {
  engine::Log::Debugf("The interstitial did not load; again in {} s", kLoadRetrySeconds);
  if (_interstitialRetrying) return;
  _interstitialRetrying = true;
  StartRoutine(RetryAfterPause(&HxAdsManager::LoadMediationInterstitial), "HxAdsManager.LoadMediationInterstitial");
}

// A hidden event is taken as an ad closed before its end; a watched one is reported through
// OnRewardReceived. Listeners run before the next load is asked for.
void HxAdsManager::OnRewardedHidden() {
  if (IncentivizedIncomplited.HasListeners()) IncentivizedIncomplited.Raise();
  LoadMediationRewardedAd();
}

void HxAdsManager::OnRewardReceived(std::string, int) {
  engine::Log::Debug("The rewarded advertisement was watched to its end");
  if (IncentivizedComplited.HasListeners()) IncentivizedComplited.Raise();
  LoadMediationRewardedAd();
}

void HxAdsManager::OnInterstitialHidden() {
  if (InterstitialCompleted.HasListeners()) InterstitialCompleted.Raise();
  LoadMediationInterstitial();
}

// The placeholder takes precedence over whatever the provider reports. Without a provider the
// answer is an empty string.
std::string HxAdsManager::Shown() const {
  if (const engine::SceneObject* panel = adCanvasGO.Get(); panel && panel->activeSelf()) return "placeholder";
  const AdProvider* p = provider.Get();
  return p ? p->Showing() : std::string();
}

float HxAdsManager::SecondsLeft() const {
  const AdProvider* p = provider.Get();
  return p ? p->SecondsLeft() : -1;
}

}  // namespace wrenchly
