/*
 * Writes texts, pictures, opacity and countdowns into the screens' widgets, doing nothing where
 * the widget is missing, and makes texts for them: card names, times, part names and sale values.
 * Only CardNames keeps state between calls, the names it has given out.
 */
#include "core/widgets.h"

#include <algorithm>

#include "engine/core/text_format.h"
#include "engine/scene/world.h"
#include "localization/localization_service.h"

namespace wrenchly {

void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetPicture(engine::Image* image, const std::string& sprite) {
  if (image) image->overrideSprite = sprite;
}

void SetOpacity(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

void SetShownRef(engine::Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

std::string CardNames::Next(const std::string& base) {
  // The first card stores a count of 1 and the next one raises it before use, hence "_2".
  for (auto& [name, count] : used_)
    if (name == base) return base + "_" + std::to_string(++count);
  used_.emplace_back(base, 1);
  return base;
}

void DestroyChildren(engine::World& world, engine::SceneObject& parent) {
  engine::Transform& t = parent.transform();
  // Gathered before any is destroyed, so the walk by index does not depend on how Destroy changes
  // the child list.
  std::vector<engine::SceneObject*> children;
  for (int i = 0; i < t.childCount(); ++i) children.push_back(&t.GetChild(i).gameObject());
  for (engine::SceneObject* child : children) world.Destroy(*child);
}

std::string MinutesSeconds(float seconds) {
  auto t = engine::TimeSpanParts::FromSeconds(seconds);
  return engine::Format("{0:D2}:{1:D2}", t.minutes, t.seconds);
}

std::string HoursMinutesSeconds(float seconds) {
  auto t = engine::TimeSpanParts::FromSeconds(seconds);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", t.hours, t.minutes, t.seconds);
}

engine::Color TextColor() { return engine::Color::FromHex("#F2F4F7"); }
engine::Color NegativeColor() { return engine::Color::FromHex("#FF4D4F"); }
engine::Color PositiveColor() { return engine::Color::FromHex("#3CCB7F"); }

void SetCountdown(engine::Text* label, const std::string& text, float secondsLeft) {
  if (!label) return;
  label->text = text;
  // The palette colour brings its own alpha, so the label's is saved and put back to keep a faded
  // label faded.
  const float alpha = label->color.a;
  label->color = secondsLeft < kHurrySeconds ? NegativeColor() : TextColor();
  label->color.a = alpha;
}

std::string PartNameInLanguage(engine::World& world, const std::string& shownName) {
  // "Brake disk" is looked up as "Part_Brake_disk".
  std::string key = "Part_" + shownName;
  std::replace(key.begin(), key.end(), ' ', '_');
  const std::string text = LocalizationService::Instance(world).GetTextByKey(key);
  return text == MissingKeyText(key) || text.empty() ? shownName : text;
}

std::string SaleValueText(float condition, int price) {
  // The condition counts in percent: 50 with a price of 300 gives 150.
  return engine::FloatToText(condition * static_cast<float>(price) / 100.0f);
}

}  // namespace wrenchly
