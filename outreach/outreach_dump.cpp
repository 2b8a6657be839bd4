// The state dump's view of the outreach: the ads, the banner and the scheduled notifications.
#include <algorithm>
#include <vector>

#include "engine/core/state_dump.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"

namespace wrenchly {

// Registers three sections whose callbacks look their component up in the world at each dump. When
// the component is absent, a section still appears, with null, false or empty values.
void RegisterOutreachDump() {
  engine::StateDump::Register("ads", [](engine::World& w) {
    const HxAdsManager* ads = HxAdsManager::Instance(w);
    const AdProvider* provider = ads ? ads->provider.Get() : nullptr;
    const std::string shown = ads ? ads->Shown() : std::string();
    // A negative time stands for "none" and is written as null below, so a real 0 still appears as
    // 0.
    const float left = ads ? ads->SecondsLeft() : -1;
    // Both arms of each conditional are wrapped in json because a string or number and nullptr
    // share no common type.
    return nlohmann::json{{"provider", provider ? nlohmann::json(provider->ProviderName()) : nlohmann::json(nullptr)},
                          {"rewardedReady", ads && ads->IsAvailableRewardedAds()},
                          {"interstitialReady", ads && ads->IsAvailableInterstitialAds()},
                          {"shown", shown.empty() ? nlohmann::json(nullptr) : nlohmann::json(shown)},
                          {"secondsLeft", left < 0 ? nlohmann::json(nullptr) : nlohmann::json(left)}};
  });
  engine::StateDump::Register("banner", [](engine::World& w) {
    const CrossPromoBanner* banner = w.FindFirst<CrossPromoBanner>(true);
    nlohmann::json entries = nlohmann::json::array();
    if (banner)
      for (const auto& g : banner->tempBase) entries.push_back({{"img", g.img}, {"bundle", g.bundle}, {"iosId", g.iosId}});
    return nlohmann::json{{"shown", banner && banner->Shown()},
                          {"entries", entries},
                          {"url", banner ? banner->bannerAppURL : std::string()}};
  });
  engine::StateDump::Register("notifications", [](engine::World& w) {
    nlohmann::json list = nlohmann::json::array();
    const Hx_Notifications* n = Hx_Notifications::instance(w);
    // The result is an empty array here, not null, so a reader can go through the list either way.
    if (!n) return list;
    // Soonest first, so the list reads the same whatever order they were scheduled in.
    std::vector<const Hx_Notifications::Scheduled*> notes;
    for (const auto& note : n->ScheduledNotifications()) notes.push_back(&note);
    // Pointers are sorted, so the component's own list keeps its order. The stable sort keeps
    // notes due at the same tick in list order: ticks 30, 10, 10 come out as 10, 10, 30 with the
    // two tens unswapped.
    std::stable_sort(notes.begin(), notes.end(), [](auto* a, auto* b) { return a->due.ticks < b->due.ticks; });
    for (const auto* note : notes)
      list.push_back({{"key", note->key}, {"title", note->title}, {"message", note->message}, {"due", note->due.ToString()}});
    return list;
  });
}

}  // namespace wrenchly
