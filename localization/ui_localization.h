#pragma once
// A label that takes its text by key from the localization service, and again whenever the
// language changes. Missing keys show their "[ERROR KEY ...]" text in red, so they are noticed.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

class UILocalization : public engine::Component {
  WRENCHLY_COMPONENT(UILocalization)
 public:
  bool _upCase = false;
  std::string _key;
  engine::Ref<engine::Text> UiText;

  void Fields(engine::FieldList& f) override {
    f("_upCase", _upCase);
    f("_key", _key);
    f("UiText", UiText);
  }

  void Start() override { Initialize(); }
  void OnDestroy() override;

  const std::string& Key() const { return _key; }
  void SetKey(const std::string& key) {
    _key = key;
    Localize();
  }
  void Localize();
  void SetTextValue(std::string text);
  bool IsHasOutputHelper() const { return GetComponent<engine::Text>() != nullptr; }

 private:
  void Initialize();
  void OnChangeLocalization() { Localize(); }
  engine::Ref<engine::Component> subscribedTo_;
};

}  // namespace wrenchly
