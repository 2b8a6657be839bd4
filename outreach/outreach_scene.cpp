#include "outreach/outreach_scene.h"

#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"

namespace wrenchly {

void BuildOutreach(engine::World& world) {
  engine::SceneObject& outreach = world.CreateObject("Outreach");
  outreach.AddComponent<HxAdsManager>();
  outreach.AddComponent<Hx_Notifications>();
}

}  // namespace wrenchly
