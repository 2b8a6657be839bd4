/*
 * Gives the ads manager and the notifications their lookup by world, and has each check in Awake
 * whether that lookup finds another copy. An interstitial request is counted and logged here,
 * while a notification is added to a list unless the player's settings turn notifications off.
 */
#include "core/game_settings.h"
#include "core/scene_singleton.h"
#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"

namespace wrenchly {
namespace {

// A second copy of a component that must stay unique removes its object.
template <class T>
void KeepFirst(T& self, T* first) {
  if (first && first != &self) {
    engine::Log::Warningf("A second {} was removed", T::kTypeName);
    // The whole object goes, along with its other components, not just the duplicate component.
    self.world().Destroy(self.gameObject());
  }
}

}  // namespace

HxAdsManager* HxAdsManager::Instance(const engine::World& world) { return SceneSingleton<HxAdsManager>(world); }

void HxAdsManager::Awake() { KeepFirst(*this, Instance(world())); }

void HxAdsManager::ShowInterstitial() {
  ++_interstitialRequests;
  engine::Log::Debug("Interstitial advertisement requested");
}

Hx_Notifications* Hx_Notifications::instance(const engine::World& world) {
  return SceneSingleton<Hx_Notifications>(world);
}

void Hx_Notifications::Awake() { KeepFirst(*this, instance(world())); }

void Hx_Notifications::SendNotification(const std::string& title, const std::string& message, int delay) {
  // Without a settings service, notifications count as switched on.
  if (const SettingsService* settings = SettingsService::Of(world()); settings && !settings->Values().notifications) {
    engine::Log::Debugf("Notifications are off; \"{}\" is not scheduled", message);
    return;
  }
  _scheduled.push_back({title, message, delay});
  engine::Log::Debugf("Notification scheduled in {} s: \"{}\" \"{}\"", delay, title, message);
}

}  // namespace wrenchly
