#pragma once
// The About panel's links: the privacy policy and two share pages (HxSocialButtons), the
// publisher's other games and the game's own store page for a rating (URLButton), the data the
// rate-us popup reads (RateUsData), and a component that only marks what the other mobile
// platform would hide (DisableByIOS). Every address comes from the link settings.
#include <string>

#include "engine/ui/controls.h"

namespace wrenchly {

class HxSocialButtons : public engine::Component {
  WRENCHLY_COMPONENT(HxSocialButtons)
 public:
  std::string ios_identifier;
  std::string title, description;
  engine::Ref<engine::Button> shareButtonA, shareButtonB, privacyButton;
  static inline HxSocialButtons* instance = nullptr;  // declared, never assigned
  bool active = true;
  std::string bundle;
  std::string privacyButtonURL;

  void Fields(engine::FieldList& f) override;
  void Start() override;

  std::string GetPrivacyURL() const;
  std::string GetShareURLA() const;
  std::string GetShareURLB() const;
  // The store page of this game.
  std::string StorePage() const;
  void SetUpButton(engine::Button* button, const std::string& url);
};

class URLButton : public engine::Component {
  WRENCHLY_COMPONENT(URLButton)
 public:
  std::string bundle;
  std::string companyName;
  engine::Ref<engine::Button> _moreGamesButton, _rateButton;

  void Fields(engine::FieldList& f) override;
  void Awake() override;

  void SetCompanyName();
  void FreeGamesBtn();
  void RateUs();
  std::string FreeGamesURL() const;
  std::string RateUsURL() const;
};

class RateUsData : public engine::Component {
  WRENCHLY_COMPONENT(RateUsData)
 public:
  std::string iD_iOS, Bundle_ID_Android, E_Mail;
  void Fields(engine::FieldList& f) override {
    f("iD_iOS", iD_iOS);
    f("Bundle_ID_Android", Bundle_ID_Android);
    f("E_Mail", E_Mail);
  }
  const std::string& Get_iD_iOS() const { return iD_iOS; }
  const std::string& Get_Bundle_ID_Android() const { return Bundle_ID_Android; }
  const std::string& Get_E_Mail() const { return E_Mail; }
};

class DisableByIOS : public engine::Component {
  WRENCHLY_COMPONENT(DisableByIOS)
};

// Shows and hides the About panel from its open and close buttons.
class AboutPanel : public engine::Component {
  WRENCHLY_COMPONENT(AboutPanel)
 public:
  void Fields(engine::FieldList& f) override {
    f("_panel", _panel);
    f("_openButton", _openButton);
    f("_closeButton", _closeButton);
  }
  void Awake() override;
  bool Shown() const;
  void Open(bool on);

 private:
  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::Button> _openButton, _closeButton;
};

}  // namespace wrenchly
