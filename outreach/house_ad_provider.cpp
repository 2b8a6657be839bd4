/*
 * Plays the part of an ad network inside the game. A load call only marks a slot; the next Update
 * settles it as ready or failed and raises the matching event. Showing uses up the ready slot,
 * opens the panel and records the start time, from which Update refreshes the countdown until
 * Finish closes the panel and reports the outcome. The two slots are separate, but _showing is
 * shared, so one ad at a time can be on screen.
 */
#include "outreach/house_ad_provider.h"

#include <algorithm>
#include <cmath>

#include "core/game_ui.h"
#include "core/widgets.h"
#include "localization/ui_localization.h"
#include "outreach/outreach_text.h"

namespace wrenchly {

void HouseAdProvider::Fields(engine::FieldList& f) {
  f("rewardedSeconds", rewardedSeconds);
  f("interstitialSeconds", interstitialSeconds);
  f("interstitialClosableAfter", interstitialClosableAfter);
  f("failLoads", failLoads);
  f("cardTitles", cardTitles);
  f("cardTexts", cardTexts);
  f("_panel", _panel);
  f("_cardTitle", _cardTitle);
  f("_cardText", _cardText);
  f("_countdown", _countdown);
  f("_closeButton", _closeButton);
}

void HouseAdProvider::Awake() {
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { Close(); });
  SetShown(_panel.Get(), false);
}

void HouseAdProvider::LoadRewarded(const std::string& unitId) {
  // A slot holds one unit: loading another id replaces the first, and readiness is then answered
  // for the new id alone.
  _rewarded.unitId = unitId;
  _rewarded.loading = true;
}

void HouseAdProvider::LoadInterstitial(const std::string& unitId) {
  _interstitial.unitId = unitId;
  _interstitial.loading = true;
}

bool HouseAdProvider::IsRewardedReady(const std::string& unitId) const {
  // While an ad is on screen neither kind counts as ready, even if its slot finished loading in
  // the meantime; it becomes available when the panel closes.
  return _rewarded.ready && _rewarded.unitId == unitId && _showing == Kind::None;
}

bool HouseAdProvider::IsInterstitialReady(const std::string& unitId) const {
  return _interstitial.ready && _interstitial.unitId == unitId && _showing == Kind::None;
}

void HouseAdProvider::ShowRewarded(const std::string& unitId) {
  // Every show request is answered by an event, so a caller waiting for an outcome is told even
  // when nothing was ready.
  if (!IsRewardedReady(unitId)) {
    callbacks.RewardedFailedToDisplay.Raise();
    return;
  }
  Show(Kind::Rewarded, _rewarded);
  callbacks.RewardedDisplayed.Raise();
}

void HouseAdProvider::ShowInterstitial(const std::string& unitId) {
  if (!IsInterstitialReady(unitId)) {
    callbacks.InterstitialFailedToDisplay.Raise();
    return;
  }
  Show(Kind::Interstitial, _interstitial);
  callbacks.InterstitialDisplayed.Raise();
}

// The house ads have no banner: the cross-promotion banner is the desktop's one.
void HouseAdProvider::CreateBanner(const std::string& unitId, AdBannerPosition) {
  engine::Log::Debugf("The house ads have no banner for {}", unitId);
}
void HouseAdProvider::ShowBanner(const std::string&) {}
void HouseAdProvider::DestroyBanner(const std::string&) {}

void HouseAdProvider::Show(Kind kind, Slot& slot) {
  // The load is spent as soon as the ad is shown, so another showing needs a new load call.
  slot.ready = false;
  _showing = kind;
  _shownAt = world().time().unscaledTime;
  if (!cardTitles.empty()) {
    // Cards go round in turn: with three titles the showings use 0, 1, 2 and then 0 again. The
    // titles set the count, and the bounds check below lets the list of texts be shorter.
    const size_t card = _nextCard++ % cardTitles.size();
    if (auto* title = _cardTitle.Get())
      if (auto* loc = title->GetComponent<UILocalization>()) loc->SetKey(cardTitles[card]);
    if (auto* text = _cardText.Get(); text && card < cardTexts.size())
      if (auto* loc = text->GetComponent<UILocalization>()) loc->SetKey(cardTexts[card]);
  }
  SetShown(_panel.Get(), true);
  Refresh();
}

std::string HouseAdProvider::Showing() const {
  switch (_showing) {
    case Kind::Rewarded: return "rewarded";
    case Kind::Interstitial: return "interstitial";
    case Kind::None: break;
  }
  return {};
}

// Gives -1 when nothing is shown, and otherwise never less than 0. A five-second ad that has run
// for 3.2 seconds has 1.8 left.
float HouseAdProvider::SecondsLeft() const {
  if (_showing == Kind::None) return -1;
  const float length = _showing == Kind::Rewarded ? rewardedSeconds : interstitialSeconds;
  return std::max(0.0f, length - static_cast<float>(world().time().unscaledTime - _shownAt));
}

void HouseAdProvider::Close() {
  if (_showing == Kind::None) return;
  // The time is checked here as well as in Refresh, so a call to Close that does not come through
  // the button obeys the same limit.
  if (_showing == Kind::Interstitial &&
      world().time().unscaledTime - _shownAt < static_cast<double>(interstitialClosableAfter))
    return;
  Finish(false);
}

void HouseAdProvider::Finish(bool watchedToEnd) {
  // The state is cleared and the panel hidden before any event is raised, so a handler already
  // finds nothing showing and may start the next ad. The kind is copied first because the choice
  // of event still needs it.
  const Kind kind = _showing;
  _showing = Kind::None;
  SetShown(_panel.Get(), false);
  // An interstitial reports hidden however it ended. A rewarded ad raises exactly one of two
  // events: the reward when watched to its end, or hidden when closed early.
  if (kind == Kind::Interstitial) {
    callbacks.InterstitialHidden.Raise();
  } else if (watchedToEnd) {
    callbacks.RewardedRewardReceived.Raise("house", 1);
  } else {
    engine::Log::Debug("The rewarded advertisement was closed before its end; no reward");
    callbacks.RewardedHidden.Raise();
  }
}

void HouseAdProvider::Refresh() {
  // Rounding up keeps the countdown from reading 0 while time remains: 1.8 seconds left shows as
  // 2, and 0.3 as 1.
  const auto wholeSeconds = [](double seconds) { return static_cast<long>(std::ceil(seconds)); };
  const double shownFor = world().time().unscaledTime - _shownAt;
  // A rewarded ad can always be closed (for nothing); an interstitial after its first second.
  const bool closable = _showing == Kind::Rewarded || shownFor >= static_cast<double>(interstitialClosableAfter);
  std::string text;
  if (_showing == Kind::Rewarded)
    text = OutreachText(world(), "AdRewardIn", wholeSeconds(SecondsLeft()));
  else if (closable)
    text = OutreachText(world(), "AdClosesIn", wholeSeconds(SecondsLeft()));
  else
    text = OutreachText(world(), "AdClosableIn", wholeSeconds(interstitialClosableAfter - shownFor));
  SetLabel(_countdown.Get(), text);
  if (auto* close = _closeButton.Get()) close->interactable = closable;
}

void HouseAdProvider::SettleLoad(Slot& slot, engine::Event<>& loaded, engine::Event<>& failed) {
  if (!slot.loading) return;
  // Cleared before the event is raised, so a handler that asks for this slot again is not
  // overwritten; its new request settles in the next Update.
  slot.loading = false;
  slot.ready = !failLoads;
  (slot.ready ? loaded : failed).Raise();
}

void HouseAdProvider::Update() {
  if (_initialisePending) {
    // Cleared before raising, so the event comes once for each Initialise call that was pending.
    _initialisePending = false;
    callbacks.Initialised.Raise();
  }
  // A load asked for in the frame before settles now: one frame, as a network's quickest.
  SettleLoad(_rewarded, callbacks.RewardedLoaded, callbacks.RewardedLoadFailed);
  SettleLoad(_interstitial, callbacks.InterstitialLoaded, callbacks.InterstitialLoadFailed);
  if (_showing == Kind::None) return;
  // Loads settle above whether or not an ad is showing. The end is tested before the refresh, so a
  // finished ad closes without drawing a countdown of 0.
  if (SecondsLeft() <= 0) {
    Finish(true);
    return;
  }
  Refresh();
}

}  // namespace wrenchly
