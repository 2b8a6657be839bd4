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

void EarnButton::OnEnable() { HxAdsManager::IncentivizedComplited.Add(this, &EarnButton::GiveReward); }

void EarnButton::OnDisable() {
  while (HxAdsManager::IncentivizedComplited.Remove(this, &EarnButton::GiveReward)) {
  }
}

void EarnButton::Update() {
  const bool available = HxAdsManager::IsAvailableRewarded(world());
  if (auto* button = _earnButton.Get()) button->interactable = available;
  if (auto* group = _canvasGroup.Get()) group->alpha = available ? 1 : kUnavailableAlpha;
}

void EarnButton::EarnButtonHandler() {
  if (auto* ads = HxAdsManager::Instance(world())) ads->ShowRewarded();
}

void EarnButton::GiveReward() {
  // Saturating: a reward on a full purse must not wrap round to a debt.
  const int64_t sum = static_cast<int64_t>(StaticData::Gold()) + _reward;
  StaticData::SetGold(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
  HxAdsManager::IncentivizedComplited.Remove(this, &EarnButton::GiveReward);
  if (auto* ui = GameUi::Of(world())) ui->UpdateGoldLabels();
}

}  // namespace wrenchly
