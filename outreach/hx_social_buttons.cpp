/*
 * Builds web addresses from LinkSettings and the game's package identifier, and opens them through
 * LinkOpener when buttons are clicked. HxSocialButtons fixes its addresses in Start, while
 * URLButton builds them at each click. AboutPanel only shows and hides its panel.
 */
#include "outreach/hx_social_buttons.h"

#include "core/game_ui.h"
#include "engine/core/application.h"
#include "outreach/link_settings.h"
#include "outreach/links.h"

namespace wrenchly {
namespace {

// The first `length` characters of `bundle` as a table key; a shorter identifier has none.
std::optional<std::string> Prefix(const std::string& bundle, size_t length) {
  // An identifier of exactly `length` characters passes: "abcd" with 4 gives "abcd", while "abc"
  // gives a warning and no key.
  if (bundle.size() < length) {
    engine::Log::Warningf("The package identifier \"{}\" is shorter than {} characters", bundle, length);
    return std::nullopt;
  }
  return bundle.substr(0, length);
}

// A button not assigned in the scene is skipped, and its handler is dropped.
void OnClick(engine::Button* button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

}  // namespace

void HxSocialButtons::Fields(engine::FieldList& f) {
  f("ios_identifier", ios_identifier);
  f("title", title);
  f("description", description);
  f("shareButtonA", shareButtonA);
  f("shareButtonB", shareButtonB);
  f("privacyButton", privacyButton);
  f("active", active);
  f("privacyButtonURL", privacyButtonURL);
}

void HxSocialButtons::Start() {
  // Has to come first, because the address getters below read bundle. The value of active loaded
  // from the scene is overwritten too.
  bundle = LinkSettings::Current().bundle;
  active = true;
  SetUpButton(privacyButton.Get(), GetPrivacyURL());
  SetUpButton(shareButtonA.Get(), GetShareURLA());
  SetUpButton(shareButtonB.Get(), GetShareURLB());
}

void HxSocialButtons::SetUpButton(engine::Button* button, const std::string& url) {
  // The address is captured by value: Start passes temporaries that are gone before any click.
  // Each call adds a listener, so setting up one button twice makes a click open both addresses.
  OnClick(button, [url] { LinkOpener::OpenURL(url); });
}

std::string HxSocialButtons::GetPrivacyURL() const {
  const auto& table = LinkSettings::Current().privacyByPrefix;
  auto key = Prefix(bundle, LinkSettings::kPrivacyPrefix);
  // A too short identifier and an unknown prefix both end at table.end(), and so share one warning
  // and an empty result.
  auto it = key ? table.find(*key) : table.end();
  if (it == table.end()) {
    engine::Log::Warning("Quillmarsh.Utilites.HxSocialButtons: Unknown account");
    return {};
  }
  return it->second;
}

std::string HxSocialButtons::StorePage() const { return LinkSettings::Current().androidStorePrefix + bundle; }

// The store page is itself an address, so it is escaped whole; otherwise its own separators would
// be read as part of the outer one.
std::string HxSocialButtons::GetShareURLA() const { return LinkSettings::Current().shareAPrefix + QueryEscape(StorePage()); }

std::string HxSocialButtons::GetShareURLB() const {
  // This "?" starts the query, so shareBAddress must not already contain one. Empty texts are left
  // out: with only a title, the result ends in "&title=" and the escaped title.
  std::string url = LinkSettings::Current().shareBAddress + "?url=" + QueryEscape(StorePage());
  if (!title.empty()) url += "&title=" + QueryEscape(title);
  if (!description.empty()) url += "&description=" + QueryEscape(description);
  return url;
}

void URLButton::Fields(engine::FieldList& f) {
  f("bundle", bundle);
  f("companyName", companyName);
  f("_moreGamesButton", _moreGamesButton);
  f("_rateButton", _rateButton);
}

void URLButton::Awake() {
  bundle = LinkSettings::Current().bundle;
  OnClick(_moreGamesButton.Get(), [this] { FreeGamesBtn(); });
  OnClick(_rateButton.Get(), [this] { RateUs(); });
}

// A short identifier or an unknown prefix leaves companyName as the scene set it.
void URLButton::SetCompanyName() {
  const auto& table = LinkSettings::Current().storeNameByPrefix;
  if (auto key = Prefix(bundle, LinkSettings::kStoreNamePrefix))
    if (auto it = table.find(*key); it != table.end()) companyName = it->second;
}

std::string URLButton::FreeGamesURL() const {
  // The name's words are joined by "+" already; anything else in it is escaped.
  const std::string& name = companyName;
  // Escapes the pieces between plus signs and puts each "+" back as it was. "Blue+Fox&Co" is split
  // into "Blue" and "Fox&Co", so the "&" is escaped but the "+" is not. The last piece, or a name
  // without any "+", ends the loop.
  std::string escaped;
  size_t start = 0;
  while (true) {
    const size_t plus = name.find('+', start);
    escaped += QueryEscape(name.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) break;
    escaped += '+';
    start = plus + 1;
  }
  return LinkSettings::Current().storeSearchPrefix + "pub:" + escaped;
}

std::string URLButton::RateUsURL() const { return LinkSettings::Current().androidStorePrefix + bundle; }

void URLButton::FreeGamesBtn() {
  // The name is looked up before FreeGamesURL reads it; calling FreeGamesURL alone uses whatever
  // companyName holds.
  SetCompanyName();
  if (engine::Application::Instance().isDebugBuild) engine::Log::Debug(companyName);
  LinkOpener::OpenURL(FreeGamesURL());
}

void URLButton::RateUs() {
  if (engine::Application::Instance().isDebugBuild) engine::Log::Debug(bundle);
  LinkOpener::OpenURL(RateUsURL());
}

void AboutPanel::Awake() {
  OnClick(_openButton.Get(), [this] { Open(true); });
  OnClick(_closeButton.Get(), [this] { Open(false); });
  // The panel starts hidden, whatever state the scene saved it in.
  SetShown(_panel.Get(), false);
}

// Asks for activity in the hierarchy, so a panel under a hidden parent counts as not shown even
// after Open(true).
bool AboutPanel::Shown() const {
  const engine::SceneObject* panel = _panel.Get();
  return panel && panel->activeInHierarchy();
}

void AboutPanel::Open(bool on) { SetShown(_panel.Get(), on); }

}  // namespace wrenchly
