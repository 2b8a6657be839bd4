#pragma once
// The building blocks of the screens' content: panels, cards, buttons and labels in the
// game's palette, as scene descriptions for the tree loader. Positions are canvas units on the
// 1280x720 reference canvas, relative to the parent's centre unless anchored otherwise.
#include <string>

#include "engine/scene/fields.h"

namespace wrenchly::layout {

using engine::Json;

namespace color {
inline constexpr const char* kPanel = "#1E2630EB";
inline constexpr const char* kCard = "#2A3440";
inline constexpr const char* kBorder = "#3A4654";
inline constexpr const char* kText = "#F2F4F7";
inline constexpr const char* kTextDim = "#A9B4C2";
inline constexpr const char* kAccent = "#FF8A1F";
inline constexpr const char* kPositive = "#3CCB7F";
inline constexpr const char* kNegative = "#FF4D4F";
inline constexpr const char* kWaiting = "#FFC53D";
// Dark enough that nothing behind a popup competes with it, light enough to show the game waits.
inline constexpr const char* kVeil = "#000000A6";
// Full screens and popups are opaque: nothing behind them reads through their texts.
inline constexpr const char* kSolidPanel = "#1E2630";
inline constexpr const char* kDark = "#1E2630";
}  // namespace color

Json Component(const char* type, Json fields = Json::object());
// A rectangle of size (w, h) whose centre sits at (x, y) from the parent's centre.
Json Rect(float x, float y, float w, float h);
// A rectangle anchored at a point of the parent (0..1 each way) with the same pivot.
Json Anchored(float ax, float ay, float x, float y, float w, float h);
Json Stretched(float inset = 0);
Json Node(const std::string& name, Json components, Json children = Json::array(), bool active = true);

Json Fill(const char* color, float radius = 0, const char* border = nullptr);
// A text label; `key` makes it a localized caption.
Json Label(const std::string& name, Json rect, const std::string& text, float size = 20,
           const char* color = color::kText, const char* align = "MiddleCenter", bool bold = false,
           const std::string& key = "");
// A button with a caption (localized by `key`); primary buttons are accent-filled.
Json Button(const std::string& name, Json rect, const std::string& key, bool primary = true, float fontSize = 20);
// A picture (by sprite name) that keeps its aspect.
Json Picture(const std::string& name, Json rect, const std::string& sprite = "");
// Every screen's way back, in the same place: at the top right, beside the money bar.
Json BackButton();
// The full-screen panel of a screen: the panel colour under a title bar.
Json ScreenPanel(const std::string& name, const std::string& titleKey, Json components, Json children);
// A centred popup over a half-black veil: its panel and title are children 0 and 1, the
// widgets given follow them, positioned from the centre of the screen.
Json Popup(const std::string& name, float w, float h, const std::string& titleKey, Json components, Json children);

// The complaints' scroll list "Symptoms" at `rect` with `count` hidden lines of `width`, each
// with its gloss below: {"view": the list, "refs": [paths of the lines under `path`, the list's
// own path]}.
Json SymptomList(const std::string& path, Json rect, int count, float width);

}  // namespace wrenchly::layout
