/*
 * Runs one banner showing as a routine: wait, download the list, parse it into tempBase, pick an
 * entry, download and decode its picture, then show the panel. A step that fails ends the routine
 * and leaves the panel as it was. A tap opens bannerAppURL, which the routine sets along with the
 * picture, and hides the panel; the close button just hides it. Both downloads use the one _fetch
 * member, so they run one after the other.
 */
#include "outreach/cross_promo_banner.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/game_ui.h"
#include "engine/core/text_format.h"
#include "engine/ui/rect_transform.h"
#include "outreach/banner_picture.h"
#include "outreach/links.h"

namespace wrenchly {
namespace {

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t start = 0;
  // The loop runs one step past the end so that the last piece is flushed too. Empty pieces are
  // kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty string.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// A package identifier goes into a store address: letters, digits, dots, "_" and "-" only.
bool IsPackageIdentifier(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

void CrossPromoBanner::Fields(engine::FieldList& f) {
  f("showOnStart", showOnStart);
  f("onceShow", onceShow);
  f("delay", delay);
  f("removeThisApp", removeThisApp);
  f("bannerServerURL", bannerServerURL);
  f("bannerAppURL", bannerAppURL);
  f("uiBannerImg", uiBannerImg);
  f("storeDetailsUrl", storeDetailsUrl);
  f("platform", platform);
  f("bundle", bundle);
  f("_bannerPanel", _bannerPanel);
  f("_closeButton", _closeButton);
}

void CrossPromoBanner::Awake() {
  if (auto* image = uiBannerImg.Get())
    if (auto* button = image->GetComponent<engine::Button>()) button->onClick.AddListener([this] { BtnBanner(); });
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { SetShown(_bannerPanel.Get(), false); });
}

void CrossPromoBanner::Start() {
  bool mayShow = true;
  // The flag outlives a single banner: the first one with onceShow sets it and may show, a later
  // one with onceShow is held back, and one without onceShow shows regardless.
  if (CrossPromoData::isCrossShowed)
    mayShow = !onceShow;
  else if (onceShow)
    CrossPromoData::isCrossShowed = true;
  if (showOnStart && mayShow)
    Show();
  else
    delay = -1;
}

// Walks from this object up through its parents and returns the nearest one with a Canvas, or null
// when there is none.
engine::SceneObject* CrossPromoBanner::CanvasBanner() const {
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<engine::Canvas>()) return &t->gameObject();
  return nullptr;
}

bool CrossPromoBanner::Shown() const {
  const engine::SceneObject* panel = _bannerPanel.Get();
  return panel && panel->activeInHierarchy();
}

void CrossPromoBanner::Show() { StartRoutine(ShowBanner(), "CrossPromoBanner.ShowBanner"); }

// `body` is written only on success, so the caller sees a failure as a string that stayed empty.
// It points into the awaiting routine's frame and must outlive the wait. `url` is taken by value
// for the same reason: it is still needed for the warning after the wait.
engine::Routine CrossPromoBanner::Download(std::string url, size_t cap, std::string* body) {
  FetchLimits limits;
  limits.maxBytes = cap;
  _fetch = std::make_unique<HttpFetch>(url, limits);
  co_await engine::WaitUntil{[this] { return _fetch->Done(); }};
  std::optional<FetchResult> result = _fetch->Take();
  _fetch.reset();
  if (result && result->ok)
    *body = std::move(result->body);
  else
    engine::Log::Warningf("The banner's download of {} failed: {}", url, result ? result->error : "no answer");
}

engine::Routine CrossPromoBanner::ShowBanner() {
  // A delay of zero or less, including the -1 left by Start when nothing is shown then, becomes
  // 0.15 seconds; a delay of 2 waits 2 seconds.
  co_await engine::WaitSeconds{delay > 0 ? delay : 0.15f};
  if (bannerServerURL.empty()) {
    engine::Log::Debug("No banner endpoint is set; the banner stays hidden");
    co_return;
  }
  std::string listUrl;
  try {
    // The company name is the first format argument and the platform the second. A malformed
    // setting throws, and is caught here so that it costs the banner and nothing else.
    listUrl = engine::Format(bannerServerURL, GetCompanyName(), platform);
  } catch (const std::invalid_argument& e) {
    engine::Log::Warningf("The banner endpoint \"{}\" is no address format: {}", bannerServerURL, e.what());
    co_return;
  }
  std::string list;
  co_await Download(listUrl, kListCap, &list);
  if (list.empty()) co_return;
  Init(list);
  if (tempBase.empty()) {
    engine::Log::Warning("The banner list names no other game; the banner stays hidden");
    co_return;
  }
  // A copy, not a reference: the routine waits for the picture below, and a call to Init in the
  // meantime would rebuild tempBase.
  const CrossGame chosen = tempBase[static_cast<size_t>(world().random().Range(0, static_cast<int>(tempBase.size())))];
  std::string bytes;
  co_await Download(chosen.img, kPictureCap, &bytes);
  if (bytes.empty()) co_return;
  std::string why;
  std::optional<engine::MemoryPicture> picture = DecodeBannerPicture(bytes, why);
  if (!picture) {
    engine::Log::Warningf("The banner's picture {} is not shown: {}", chosen.img, why);
    co_return;
  }
  const std::string name = "memory:banner/" + std::to_string(++_pictureNumber);
  if (auto* image = uiBannerImg.Get()) {
    // Only names starting with "memory:" were put there by an earlier showing; a sprite set in the
    // scene is left alone. The counter gives each picture its own name, such as memory:banner/1
    // and then memory:banner/2.
    if (!image->sprite.empty() && image->sprite.rfind("memory:", 0) == 0) engine::MemoryPictures::Remove(image->sprite);
    image->sprite = name;
  }
  engine::MemoryPictures::Put(name, std::move(*picture));
  SetShown(_bannerPanel.Get(), true);
  bannerAppURL = chosen.GetUrl();
}

void CrossPromoBanner::Init(const std::string& _txtFile) {
  tempBase.clear();
  // Both line-end characters separate, so a CRLF ending yields an extra empty piece, which the
  // next check drops.
  for (const std::string& line : Split(_txtFile, "\r\n")) {
    if (Trimmed(line).empty()) continue;
    std::vector<std::string> fields = Split(line, ";,");
    for (std::string& field : fields) field = Trimmed(field);
    if (fields.size() < 2) {
      engine::Log::Warningf("The banner list's line \"{}\" has fewer than two fields; skipped", line.substr(0, 120));
      continue;
    }
    if (!IsPackageIdentifier(fields[1])) {
      engine::Log::Warningf("The banner list's line \"{}\" names no package identifier; skipped", line.substr(0, 120));
      continue;
    }
    // The field order is picture address, package identifier, then an optional third kept as
    // iosId. The store address is copied into each entry so that GetUrl needs nothing from the
    // banner.
    tempBase.push_back({fields[0], fields[1], fields.size() > 2 ? fields[2] : std::string(), storeDetailsUrl});
  }
  RemoveThis();
}

void CrossPromoBanner::RemoveThis() {
  if (!removeThisApp) return;
  const std::string own = Lower(bundle);
  // Every line of our own game goes, so it is never the one chosen.
  std::erase_if(tempBase, [&](const CrossGame& g) { return g.bundle == own; });
}

std::string CrossPromoBanner::GetCompanyName() const {
  // The second dotted part is taken: "com.studio.game" gives "studio", and a bundle without a dot
  // gives an empty name.
  const std::vector<std::string> parts = Split(bundle, ".");
  return parts.size() > 1 ? parts[1] : std::string();
}

void CrossPromoBanner::BtnBanner() {
  engine::Log::Debug("OPEN " + bannerAppURL);
  LinkOpener::OpenURL(bannerAppURL);
  SetShown(_bannerPanel.Get(), false);
}

}  // namespace wrenchly
