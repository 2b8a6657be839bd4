#pragma once
// What the interface says back to the player: the workshop's tip drawn over the screens, a
// click on every button, and a short confetti burst for a paid repair or a won lot.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

// The workshop's last refusal or confirmation ("Unmount Crankshaft first!", "... added to
// garage") in a box of the width the workshop asks for, fading out as its time runs out.
class TipBanner : public engine::Component {
  WRENCHLY_COMPONENT(TipBanner)
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kMinFontSize = 20;
  void Fields(engine::FieldList& f) override {
    f("_box", _box);
    f("_text", _text);
  }
  void LateUpdate() override;

  engine::Image* Box() const { return _box.Get(); }
  engine::Text* Label() const { return _text.Get(); }

 private:
  engine::Ref<engine::Image> _box;
  engine::Ref<engine::Text> _text;
  // What the box was last laid out for.
  std::string _laidOutTip, _laidOutLanguage;
  int _laidOutFontSize = 0;
  int32_t _laidOutBoxWidth = 0;
};

// Plays its sound for every click the event system hands to a button or a toggle.
class ClickSounds : public engine::Component {
  WRENCHLY_COMPONENT(ClickSounds)
 public:
  void Fields(engine::FieldList& f) override { f("_sound", _sound); }
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> _sound;
  engine::EventToken _token{};
};

// Confetti pieces that fall and fade over the screens for a moment, with a fanfare.
class Celebration : public engine::Component {
  WRENCHLY_COMPONENT(Celebration)
 public:
  static constexpr float kSeconds = 1.6f;
  void Fields(engine::FieldList& f) override {
    f("_pieces", _pieces);
    f("_sound", _sound);
  }
  void Play(bool withSound);
  void Update() override;
  bool Playing() const { return _time < kSeconds; }
  int PlayCount() const { return _playCount; }

 private:
  std::vector<engine::Ref<engine::Image>> _pieces;
  engine::Ref<engine::AudioSource> _sound;
  std::vector<engine::Vector2> _start, _velocity;
  float _time = kSeconds;
  int _playCount = 0;
};

}  // namespace wrenchly
