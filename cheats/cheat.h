#pragma once
// The tester's shortcut to any car: the first order of the board gets a new job on the car
// model chosen in the drop-down (or typed as its place among the cars container's children),
// so a car can be tried at once without waiting for the board to offer it. It gives no money
// and changes nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class ParametersKeeper;

class Cheat : public engine::Component {
  WRENCHLY_COMPONENT(Cheat)
 public:
  void Fields(engine::FieldList& f) override {
    f("dropDown", dropDown);
    f("inputField", inputField);
    f("CreateOrderButton", CreateOrderButton);
    f("CurText", CurText);
    f("_curIndex", _curIndex);
  }
  void Awake() override;

  // A new job for the board's first order on the car model at the chosen index.
  void CreateOrder();
  int32_t CurIndex() const { return _curIndex; }

  engine::Ref<engine::Dropdown> dropDown;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> CreateOrderButton;
  engine::Ref<engine::Text> CurText;

 private:
  void OnIndexTyped(const std::string& text);
  void OnCreateOrderPressed();
  // The car model at child `_curIndex` of the cars container; null, with the reason logged,
  // when there is none there.
  ParametersKeeper* ChosenModel() const;

  int32_t _curIndex = 0;
};

// A car index as a tester types it: a whole decimal number with an optional sign, blanks
// around it allowed; nothing for any other text.
std::optional<int32_t> ParseCarIndex(std::string_view text);

}  // namespace wrenchly
