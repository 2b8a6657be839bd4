/*
 * Builds the outreach part of the scene from JSON content. The settings files are merged into the
 * component fields of the object tree while it is still JSON, and only then is the tree loaded
 * into the world. The link settings have to be applied before the banner's, which take the bundle
 * from them. A missing settings file leaves the tree's own values for that part mostly as they
 * are, and a missing tree leads to a bare object with two components.
 */
#include "outreach/outreach_scene.h"

#include <cstdlib>

#include "core/content_file.h"
#include "engine/core/application.h"
#include "engine/core/dev_actions.h"
#include "engine/scene/tree_loader.h"
#include "outreach/ads_test_panel.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/earn_button.h"
#include "outreach/house_ad_provider.h"
#include "outreach/hx_ads_manager.h"
#include "outreach/hx_notifications.h"
#include "outreach/hx_social_buttons.h"
#include "outreach/link_settings.h"
#include "outreach/links.h"
#include "outreach/placeholder_ad_provider.h"

namespace wrenchly {

void RegisterOutreachDump();

namespace {

// `key` of `node` when it is a string (a damaged file may hold anything there).
std::string StringAt(const engine::Json& node, const char* key) {
  if (!node.is_object()) return {};
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The fields of the first component of `type` in `tree`'s root, made if need be.
engine::Json& ComponentFields(engine::Json& tree, const std::string& type) {
  // Indexing an absent key inserts null, which is no array, so a tree without components gets an
  // empty list here. `tree` must itself be an object.
  if (!tree["components"].is_array()) tree["components"] = engine::Json::array();
  for (auto& c : tree["components"])
    if (StringAt(c, "type") == type) {
      // Replacing damaged fields with an empty object lets callers merge into the result without
      // checking it.
      if (!c.contains("fields") || !c["fields"].is_object()) c["fields"] = engine::Json::object();
      return c["fields"];
    }
  tree["components"].push_back({{"type", type}, {"fields", engine::Json::object()}});
  return tree["components"].back()["fields"];
}

// Each key of `settings` replaces the whole value in `fields`; nested objects are not combined.
// Null or non-object settings change nothing.
void Merge(engine::Json& fields, const engine::Json* settings) {
  if (settings && settings->is_object())
    for (auto& [k, v] : settings->items()) fields[k] = v;
}

engine::Json* ChildNamed(engine::Json& tree, const std::string& name) {
  if (!tree["children"].is_array()) return nullptr;
  for (auto& child : tree["children"])
    if (StringAt(child, "name") == name) return &child;
  return nullptr;
}

// A content file with the override's section laid over it, one level deep.
std::optional<engine::Json> SettingsFile(const char* file, const char* section) {
  auto settings = LoadContentJson(file);
  // The override is laid only over a file that loaded as an object; otherwise the result goes back
  // as it is.
  if (!settings || !settings->is_object()) return settings;
  const engine::Json& over = OutreachSettingsOverride();
  if (over.is_object() && over.contains(section) && (*over.find(section)).is_object())
    for (auto& [k, v] : over[section].items()) {
      // An override of {"ads": {"house": {"x": 1}}} changes just "x" inside the file's "house"
      // section, while a plain value such as "provider" replaces the file's value.
      if (v.is_object() && settings->contains(k) && (*settings)[k].is_object())
        Merge((*settings)[k], &v);
      else
        (*settings)[k] = v;
    }
  return settings;
}

void ApplyAdSettings(engine::Json& tree) {
  auto ads = SettingsFile("outreach/ads.json", "ads");
  if (!ads || !ads->is_object()) return;
  engine::Json& manager = ComponentFields(tree, "HxAdsManager");
  Merge(manager, ads->contains("manager") ? &(*ads)["manager"] : nullptr);
  if (engine::Json* house = ChildNamed(tree, "HouseAds"))
    Merge(ComponentFields(*house, "HouseAdProvider"), ads->contains("house") ? &(*ads)["house"] : nullptr);
  // An absent "provider" means the house ads. One that is present but not a string reads as empty
  // and so ends in the error branch below.
  const std::string provider = ads->contains("provider") ? StringAt(*ads, "provider") : "house";
  if (provider == "placeholder") {
    if (engine::Json* holder = ChildNamed(tree, "PlaceholderAds")) {
      ComponentFields(*holder, "PlaceholderAdProvider");
      // The value is the name of the child found above. Without that child, the manager keeps the
      // provider it had.
      manager["provider"] = "PlaceholderAds";
      manager["isDebugAds"] = true;
    }
  } else if (provider == "none") {
    // This runs after the merge, so it also removes a provider that the settings' "manager"
    // section brought in.
    manager.erase("provider");
    manager["isUsedMediationSDK"] = false;
  } else if (provider != "house") {
    engine::Log::Errorf("outreach/ads.json: there is no ad provider \"{}\"; the house ads play", provider);
  }
}

void ApplyBannerSettings(engine::Json& tree) {
  engine::Json& banner = ComponentFields(tree, "CrossPromoBanner");
  if (auto settings = SettingsFile("outreach/banner.json", "banner")) Merge(banner, &*settings);
  // Set after the merge, so a "bundle" in the banner settings gives way to the one from the link
  // settings.
  banner["bundle"] = LinkSettings::Current().bundle;
  // The environment has the last word over both the file and the override; an empty variable
  // counts as unset.
  if (const char* endpoint = std::getenv(kBannerEndpointVariable); endpoint && *endpoint)
    banner["bannerServerURL"] = std::string(endpoint);
}

void ApplyLinkSettings(engine::Json& tree) {
  // When the file cannot be loaded, the settings already in force stay, and the rate-us fields
  // below are still written from them.
  if (auto links = LoadContentJson("outreach/links.json"))
    LinkSettings::Current() = LinkSettings::FromJson(*links, "outreach/links.json");
  const LinkSettings& s = LinkSettings::Current();
  engine::Json& rate = ComponentFields(tree, "RateUsData");
  rate["iD_iOS"] = s.iD_iOS;
  rate["Bundle_ID_Android"] = s.Bundle_ID_Android;
  rate["E_Mail"] = s.E_Mail;
}

// The fold calls Of once for each listed type; the cast to void discards the results.
template <class... T>
void KnowTypes() {
  ((void)engine::ComponentType::Of<T>(), ...);
}

}  // namespace

// One object for the whole process. It is read while BuildOutreach runs, so it must be filled
// before that call, and it stays in force for later builds until changed.
engine::Json& OutreachSettingsOverride() {
  static engine::Json over = engine::Json::object();
  return over;
}

void BuildOutreach(engine::World& world) {
  // Done ahead of any LoadTree call, since the content names its components by type.
  KnowTypes<HxAdsManager, HouseAdProvider, PlaceholderAdProvider, Hx_Notifications, EarnButton, CrossPromoBanner,
            HxSocialButtons, URLButton, RateUsData, DisableByIOS, AboutPanel, HxAdsTest>();
  LinkOpener::headless = engine::Application::Instance().isHeadless;
  // The main screen's additions first: the outreach's references reach into them.
  if (engine::SceneObject* main = world.Find("Screens/MainScreen", true)) {
    if (auto additions = LoadContentJson("outreach/main_screen.json")) {
      engine::SceneObject* added = engine::LoadTree(world, *additions, main, "outreach/main_screen.json").root;
      // Under the main screen's own full screens (the orders board), which cover it.
      if (engine::Transform* board = main->transform().Find("OrdersScreen"); added && board)
        added->transform().SetSiblingIndex(board->GetSiblingIndex());
    }
  } else {
    engine::Log::Warning("There is no main screen for the earn button, the About panel and the banner");
  }
  auto tree = LoadContentJson("outreach/outreach.json");
  if (!tree || !tree->is_object()) {
    // Without its content the game still has a manager and notifications, so nothing that asks
    // for them fails; no ad is ever ready.
    engine::SceneObject& outreach = world.CreateObject("Outreach");
    outreach.AddComponent<HxAdsManager>();
    outreach.AddComponent<Hx_Notifications>();
    RegisterOutreachDump();
    // Leaving here skips the settings steps, so the link settings stay as they were, and the
    // developer action is not registered.
    return;
  }
  ApplyLinkSettings(*tree);
  ApplyAdSettings(*tree);
  ApplyBannerSettings(*tree);
  // The merges above act on the JSON alone, so they have to be finished before this load.
  engine::LoadTree(world, *tree, nullptr, "outreach/outreach.json");
  RegisterOutreachDump();
  // The interstitial otherwise follows only a finished repair.
  engine::DevActions::Register("Show an interstitial advert", [](engine::World& w) {
    if (HxAdsManager* ads = HxAdsManager::Instance(w)) ads->ShowInterstitial();
  });
}

}  // namespace wrenchly
