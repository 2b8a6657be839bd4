/*
 * Calls ComponentType::Of for each concrete widget component and drops the results, as the calls
 * are made for their effect. LayoutGroup is abstract, so only the vertical and grid groups
 * deriving from it appear.
 */
#include "engine/ui/ui.h"

namespace engine {

void RegisterUiTypes() {
  (void)ComponentType::Of<Canvas>();
  (void)ComponentType::Of<RectTransform>();
  (void)ComponentType::Of<Image>();
  (void)ComponentType::Of<Text>();
  (void)ComponentType::Of<CanvasGroup>();
  (void)ComponentType::Of<Button>();
  (void)ComponentType::Of<Toggle>();
  (void)ComponentType::Of<Dropdown>();
  (void)ComponentType::Of<InputField>();
  (void)ComponentType::Of<LayoutElement>();
  (void)ComponentType::Of<VerticalLayoutGroup>();
  (void)ComponentType::Of<GridLayoutGroup>();
  (void)ComponentType::Of<ScrollRect>();
  (void)ComponentType::Of<EventSystem>();
}

}  // namespace engine
