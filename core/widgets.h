#pragma once
// Small helpers the screens share: null-safe label and picture writes, and the countdown texts.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

// Writes a label that may be missing from the scene.
void SetLabel(engine::Text* label, const std::string& text);
// Shows a picture as the image's override picture (none for an empty name).
void SetPicture(engine::Image* image, const std::string& sprite);
// Keeps the colour, changes the opacity.
void SetOpacity(engine::Graphic* graphic, float alpha);
void SetShownRef(engine::Component* component, bool shown);
// Destroys every child object (at the end of the frame, as every destroy).
void DestroyChildren(engine::World& world, engine::SceneObject& parent);

// Names the cards of one list after their parts, so a click or the dump can tell them apart:
// the first card of a part is named after the part, the next ones get "_2", "_3", ...
class CardNames {
 public:
  std::string Next(const std::string& base);

 private:
  std::vector<std::pair<std::string, int>> used_;
};

// Countdowns: minutes and seconds ("{0:D2}:{1:D2}"), and the hour of the day with minutes and
// seconds ("{0:D2}:{1:D2}:{2:D2}"); fractions of a second are dropped, whole days too.
std::string MinutesSeconds(float seconds);
std::string HoursMinutesSeconds(float seconds);
// A countdown on a label: its text, in the primary text colour, red once under a minute is left.
inline constexpr float kHurrySeconds = 60;
void SetCountdown(engine::Text* label, const std::string& text, float secondsLeft);
// The palette's colours the code paints with (the content names the rest).
engine::Color TextColor();
engine::Color NegativeColor();
engine::Color PositiveColor();
// A part's name in the player's language (its shown name, the English one, when the language
// files have none for it).
std::string PartNameInLanguage(engine::World& world, const std::string& shownName);
// A part's sale value, condition x price / 100, as the cards write it.
std::string SaleValueText(float condition, int price);

}  // namespace wrenchly
