/*
 * Writes a part's condition as a percentage and takes both the label's colour and the badge from
 * one IsBroken reading, so the two agree; a null label or badge is skipped.
 */
#include "trade/part_condition.h"

#include "core/widgets.h"
#include "engine/core/text_format.h"

namespace wrenchly {

void ShowPartCondition(engine::Text* label, engine::SceneObject* brokenBadge, const CarPart& part) {
  const bool broken = part.IsBroken();
  if (label) {
    label->text = engine::FloatToText(part.Condition()) + "%";
    label->color = broken ? NegativeColor() : PositiveColor();
  }
  if (brokenBadge) brokenBadge->SetActive(broken);
}

}  // namespace wrenchly
