#pragma once
// A banner for another game of ours: a plain-text list of games is downloaded from the
// configured endpoint (empty by default: no banner), one entry is picked at random, its picture
// downloaded, checked and shown; a tap opens that game's store page. Downloads run on a worker
// thread; the routine waits for them on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "outreach/http_fetch.h"

namespace wrenchly {

struct CrossPromoData {
  // A once-per-run banner has been shown in this process.
  static inline bool isCrossShowed = false;
};

class CrossPromoBanner : public engine::Component {
  WRENCHLY_COMPONENT(CrossPromoBanner)
 public:
  struct CrossGame {
    std::string img, bundle, iosId;
    std::string storeDetailsUrl;  // the store's details address, the bundle appended
    std::string GetUrl() const { return storeDetailsUrl + bundle; }
    bool operator==(const CrossGame&) const = default;
  };
  static constexpr size_t kListCap = 64 * 1024;
  static constexpr size_t kPictureCap = 2 * 1024 * 1024;

  bool showOnStart = true;
  bool onceShow = true;
  float delay = 0;
  bool removeThisApp = true;
  std::string bannerServerURL;
  std::string bannerAppURL;
  engine::Ref<engine::Image> uiBannerImg;
  std::vector<CrossGame> tempBase;
  // Settings beside the list's: the store's details address, the platform word of the list
  // endpoint, the game's own package identifier, and the panel that shows the banner.
  std::string storeDetailsUrl;
  std::string platform = "android";
  std::string bundle;
  engine::Ref<engine::SceneObject> _bannerPanel;
  engine::Ref<engine::Button> _closeButton;

  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void Start() override;

  engine::SceneObject* CanvasBanner() const;
  void Show();
  void BtnBanner();
  void Init(const std::string& _txtFile);
  void RemoveThis();
  std::string GetCompanyName() const;
  bool Shown() const;
  // The download in flight, if any (tests wait on it).
  HttpFetch* Pending() const { return _fetch.get(); }

 private:
  engine::Routine ShowBanner();
  engine::Routine Download(std::string url, size_t cap, std::string* body);
  std::unique_ptr<HttpFetch> _fetch;
  int _pictureNumber = 0;
};

}  // namespace wrenchly
