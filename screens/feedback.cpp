#include "screens/feedback.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "localization/localization_service.h"
#include "screens/tip_text.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

// The workshop sizes a tip's box for its own font size at about half that size a character;
// the box grows with the size drawn, a tenth more for DejaVu's wider letters, and a margin.
constexpr float kTipPadding = 40;
constexpr float kTipMaxWidth = 1180;

}  // namespace

void TipBanner::LateUpdate() {
  CarConstructorCore* core = GameManager::Workshop(world());
  engine::Image* box = _box.Get();
  engine::Text* text = _text.Get();
  if (!box || !text) return;
  // The tip speaks of the car on the lift: it stays off the other screens and the popups.
  GameUi* ui = GameUi::Of(world());
  const bool shown = core && core->ShowTipText && !core->TextToShow.empty() && ui && ui->WorkshopScreenOnTop();
  box->gameObject().SetActive(shown);
  if (!shown) return;
  const std::string& language = LocalizationService::Instance(world()).Localization();
  // The wording and the box are laid out once per tip (and language), not every frame it shows.
  if (core->TextToShow != _laidOutTip || language != _laidOutLanguage || core->FontSize != _laidOutFontSize ||
      core->boxwidth != _laidOutBoxWidth) {
    _laidOutTip = core->TextToShow;
    _laidOutLanguage = language;
    _laidOutFontSize = core->FontSize;
    _laidOutBoxWidth = core->boxwidth;
    const float asked = static_cast<float>(std::max(core->FontSize, 1));
    const float size = std::max(asked, kMinFontSize);
    // The workshop's width is for its English wording; another language's is as much wider as
    // it is longer.
    const std::string wording = TipInLanguage(world(), core->TextToShow);
    const float longer =
        static_cast<float>(Letters(wording)) / static_cast<float>(std::max<size_t>(Letters(core->TextToShow), 1));
    const float width = std::clamp(
        static_cast<float>(core->boxwidth) * std::max(longer, 1.0f) * size / asked * 1.1f + kTipPadding, 240.0f,
        kTipMaxWidth);
    if (auto* rect = box->GetComponent<engine::RectTransform>()) rect->sizeDelta = {width, size * 1.15f + 28};
    text->text = wording;
    text->fontSize = size;
  }
  // In quickly, out over the last half second of the tip's time.
  const float left = core->timeToShow - core->timeGone;
  const float alpha = std::clamp(std::min(core->timeGone / 0.15f, left / kFadeSeconds), 0.0f, 1.0f);
  box->color.a = 0.94f * alpha;
  text->color.a = alpha;
}

void ClickSounds::Start() {
  if (!_sound) _sound = GetComponent<engine::AudioSource>();
  if (auto* events = engine::EventSystem::Current(world()))
    _token = events->onControlClicked.Add([this](engine::Selectable&) {
      if (auto* sound = _sound.Get()) sound->Play();
    });
}

void ClickSounds::OnDestroy() {
  if (auto* events = engine::EventSystem::Current(world())) events->onControlClicked.Remove(_token);
}

void Celebration::Play(bool withSound) {
  gameObject().SetActive(true);
  _time = 0;
  ++_playCount;
  _start.clear();
  _velocity.clear();
  // Spread evenly over the top of the screen with a golden-ratio step: the same burst every
  // time, and the game's own random draws stay untouched.
  for (size_t i = 0; i < _pieces.size(); ++i) {
    const float k = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    _start.push_back({-600 + 1200 * k, 300 + 80 * std::fmod(static_cast<float>(i) * 0.381966f, 1.0f)});
    _velocity.push_back({(k - 0.5f) * 220, -120 - 160 * std::fmod(static_cast<float>(i) * 0.7548777f, 1.0f)});
  }
  if (withSound)
    if (auto* sound = _sound.Get()) sound->Play();
}

void Celebration::Update() {
  if (_time >= kSeconds) {
    gameObject().SetActive(false);
    return;
  }
  // Popups hold the game still, so the burst runs on the real clock.
  _time += world().time().unscaledDeltaTime;
  const float alpha = std::clamp((kSeconds - _time) / 0.5f, 0.0f, 1.0f);
  for (size_t i = 0; i < _pieces.size() && i < _start.size(); ++i) {
    engine::Image* piece = _pieces[i].Get();
    if (!piece) continue;
    if (auto* rect = piece->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {_start[i].x + _velocity[i].x * _time + 18 * std::sin(_time * 9 + static_cast<float>(i)),
                                _start[i].y + _velocity[i].y * _time - 260 * _time * _time};
    piece->color.a = alpha;
  }
}

}  // namespace wrenchly
