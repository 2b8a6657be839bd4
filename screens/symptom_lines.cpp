/*
 * Fills, ticks and hides a list of text lines, each of which may carry a translated gloss in a
 * child label. FillSymptomLines grows the list when needed, sets texts and glosses and lays the
 * list out. TickFixedLines then works on the lines left active, so it has to run after the fill.
 */
#include "screens/symptom_lines.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "localization/localization_service.h"

namespace wrenchly {
namespace {

// The gloss label is the line's first child carrying a text.
engine::Text* GlossOf(engine::Text& line) {
  engine::Transform& t = line.gameObject().transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* gloss = t.GetChild(i).gameObject().GetComponent<engine::Text>()) return gloss;
  return nullptr;
}

}  // namespace

// Commas are replaced as well as spaces, so "a, b" gives "a__b" with two underscores. Replacing
// byte by byte is sound for UTF-8, where neither character's byte occurs inside a longer sequence.
std::string SymptomGlossKey(const std::string& symptom) {
  std::string key = symptom;
  std::replace(key.begin(), key.end(), ' ', '_');
  std::replace(key.begin(), key.end(), ',', '_');
  return key;
}

void FillSymptomLines(engine::World& world, std::vector<engine::Ref<engine::Text>>& lines,
                      const std::vector<std::string>& texts) {
  // Three lines and five texts add "Line4" and "Line5". The copies stay in the caller's list, so
  // later calls reuse them. An empty list or an unresolved last line ends the loop, as there is
  // nothing to clone.
  while (lines.size() < texts.size() && !lines.empty() && lines.back()) {
    engine::SceneObject& last = lines.back()->gameObject();
    engine::Transform* list = last.transform().parent();
    engine::SceneObject& copy = world.Clone(last, list ? &list->gameObject() : nullptr);
    copy.SetName("Line" + std::to_string(lines.size() + 1));
    lines.emplace_back(copy.GetComponent<engine::Text>());
  }
  LocalizationService& words = LocalizationService::Instance(world);
  bool glossed = words.Localization() != "Russian";
  // Runs over the lines, not the texts, so lines left from a longer list are hidden.
  for (size_t k = 0; k < lines.size(); ++k) {
    engine::Text* line = lines[k].Get();
    if (!line) continue;
    bool shown = k < texts.size();
    line->gameObject().SetActive(shown);
    if (!shown) continue;
    line->text = texts[k];
    if (engine::Text* gloss = GlossOf(*line)) {
      std::string key = SymptomGlossKey(texts[k]);
      std::string text = glossed ? words.GetTextByKey(key) : std::string();
      // A complaint without a gloss shows none rather than an error text.
      if (text == MissingKeyText(key)) text.clear();
      gloss->text = text;
      gloss->gameObject().SetActive(!text.empty());
    }
  }
  // Placed at once, so the frame that shows the list already shows each line in its row.
  if (!lines.empty() && lines.front())
    if (engine::Transform* list = lines.front()->gameObject().transform().parent())
      if (auto* rect = list->gameObject().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// The tick is put in front of the present text, so a second call without a new fill would add a
// second tick. Lines beyond the end of the flags count as open.
void TickFixedLines(const std::vector<engine::Ref<engine::Text>>& lines, const std::vector<bool>& fixed) {
  const engine::Color open = engine::Color::FromHex("#F2F4F7"), done = engine::Color::FromHex("#3CCB7F");
  for (size_t k = 0; k < lines.size(); ++k) {
    engine::Text* line = lines[k].Get();
    if (!line || !line->gameObject().activeSelf()) continue;
    const bool ticked = k < fixed.size() && fixed[k];
    line->color = ticked ? done : open;
    if (ticked) line->text = kTick + line->text;
  }
}

void HideSymptomLines(const std::vector<engine::Ref<engine::Text>>& lines) {
  for (const auto& ref : lines)
    if (engine::Text* line = ref.Get()) line->gameObject().SetActive(false);
}

}  // namespace wrenchly
