#pragma once
// The symptom lines of the order details and the task list. The customers' complaints are
// fixed Russian texts; for players of another interface language each line carries, below it,
// a gloss from the language files (key: the text with its spaces as underscores).
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

std::string SymptomGlossKey(const std::string& symptom);
// Shows one line per text, each with its gloss, and hides the other lines. Every complaint is
// listed: when there are more texts than lines, the last line is copied for the rest.
void FillSymptomLines(engine::World& world, std::vector<engine::Ref<engine::Text>>& lines,
                      const std::vector<std::string>& texts);
void HideSymptomLines(const std::vector<engine::Ref<engine::Text>>& lines);
// Ticks the lines whose complaint is fixed already (a tick and the positive colour) and shows
// the others as open.
inline constexpr const char* kTick = "\u2713 ";
void TickFixedLines(const std::vector<engine::Ref<engine::Text>>& lines, const std::vector<bool>& fixed);

}  // namespace wrenchly
