#include "outreach/earn_button.h"

#include <algorithm>
#include <cstdint>

#include "core/game_ui.h"
#include "core/static_data.h"
#include "outreach/hx_ads_manager.h"

namespace wrenchly {

void EarnButton::Awake() {
  _earnButton = GetComponent<engine::Button>();
  _image = GetComponent<engine::Image>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (auto* button = _earnButton.Get()) button->onClick.AddListener([this] { EarnButtonHandler(); });
}

void EarnButton::OnEnable() {
  HxAdsManager::IncentivizedComplited.Add(this, &EarnButton::GiveReward);
  HxAdsManager::IncentivizedIncomplited.Add(this, &EarnButton::ForgetRequest);
}

void EarnButton::OnDisable() {
  while (HxAdsManager::IncentivizedComplited.Remove(this, &EarnButton::GiveReward)) {
  }
  while (HxAdsManager::IncentivizedIncomplited.Remove(this, &EarnButton::ForgetRequest)) {
  }
  _requestedAd = false;
}

void EarnButton::Update() {
  const bool available = HxAdsManager::IsAvailableRewarded(world());
  if (auto* button = _earnButton.Get()) button->interactable = available;
  if (auto* group = _canvasGroup.Get()) group->alpha = available ? 1 : kUnavailableAlpha;
}

void EarnButton::EarnButtonHandler() {
  auto* ads = HxAdsManager::Instance(world());
  if (!ads) return;
  _requestedAd = true;
  ads->ShowRewarded();
}

void EarnButton::ForgetRequest() { _requestedAd = false; }

void EarnButton::GiveReward() {
  // Only the ad this button asked for pays: the online sale's or the extra time's ad, watched
  // while the main screen stays shown beneath, pays for what it was watched for and no more.
  if (!_requestedAd) return;
  _requestedAd = false;
  // Saturating: a reward on a full purse must not wrap round to a debt.
  const int64_t sum = static_cast<int64_t>(StaticData::Gold()) + _reward;
  StaticData::SetGold(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
  HxAdsManager::IncentivizedComplited.Remove(this, &EarnButton::GiveReward);
  if (auto* ui = GameUi::Of(world())) ui->UpdateGoldLabels();
}

}  // namespace wrenchly
