/*
 * Lets a tester put the board's first order on any car model. Awake fills the drop-down and
 * connects the controls; the drop-down and the text field both write _curIndex, so the last one
 * used wins. A press of the button checks that index through ChosenModel and then runs
 * CreateOrder, which looks the model up again because it can also be called directly. The index
 * counts the direct children of the cars container, so the list order and the child order have to
 * agree.
 */
#include "cheats/cheat.h"

#include <charconv>

#include "car/parameters_keeper.h"
#include "core/car_restore.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "orders/orders_manager.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

// The same characters that std::isspace accepts in the C locale.
constexpr std::string_view kBlanks = " \t\n\r\f\v";

// Null when there is no workshop or its container is not set; callers must test the result.
engine::SceneObject* CarsContainer(const engine::World& world) {
  CarConstructorCore* core = GameManager::Workshop(world);
  return core ? core->CarsContainer.Get() : nullptr;
}

}  // namespace

// Trims blanks, drops one leading plus and demands that the rest is one int32_t. " +7 " gives 7
// and "-3" gives -3, while "", "4x", "+-3" and "3000000000" give nothing, the last because it
// overflows. Negative values pass here and are turned down later by ChosenModel.
std::optional<int32_t> ParseCarIndex(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Without the ptr test, "4x" would be read as 4, since from_chars stops quietly at the first
  // character it cannot use.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void Cheat::Awake() {
  if (engine::InputField* field = inputField.Get())
    field->onValueChanged.AddListener([this](const std::string& text) { OnIndexTyped(text); });
  if (engine::Dropdown* list = dropDown.Get()) {
    // The models in the order they stand under the container, so an option's place is its
    // model's child index; the copies orders and parking places work on come after them and
    // are not offered.
    list->options.clear();
    if (engine::SceneObject* cars = CarsContainer(world()))
      for (ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true))
        if (!IsCarCopy(car->gameObject())) list->options.push_back(car->CarName);
    list->SetValue(0, false);
    list->onValueChanged.AddListener([this](int index) { _curIndex = index; });
  } else {
    engine::Log::Warning("The cheat panel has no car list");
  }
  if (engine::Button* button = CreateOrderButton.Get())
    button->onClick.AddListener([this] { OnCreateOrderPressed(); });
  else
    engine::Log::Warning("The cheat panel has no create-order button");
}

void Cheat::OnIndexTyped(const std::string& text) {
  if (std::optional<int32_t> index = ParseCarIndex(text)) {
    _curIndex = *index;
    return;
  }
  // The index is left as it was, so half-typed text such as "-" does not lose the earlier choice.
  engine::Log::Errorf("The car index '{}' is not a whole number; the cheat keeps index {}", text, _curIndex);
}

void Cheat::OnCreateOrderPressed() {
  // An index with no car model behind it would give the order no job: the press does nothing.
  if (!ChosenModel()) return;
  if (engine::Button* button = CreateOrderButton.Get())
    if (auto* image = button->GetComponent<engine::Image>()) image->color = engine::Color::Red();
  CreateOrder();
  if (engine::Text* label = CurText.Get()) label->text = std::to_string(_curIndex);
}

ParametersKeeper* Cheat::ChosenModel() const {
  engine::SceneObject* cars = CarsContainer(world());
  if (!cars) {
    engine::Log::Error("The cheat finds no cars container in the workshop");
    return nullptr;
  }
  const auto& children = cars->transform().children();
  // The sign is tested before the cast to size_t. With 5 children, indexes 0 to 4 pass and 5 is
  // refused.
  if (_curIndex < 0 || static_cast<size_t>(_curIndex) >= children.size()) {
    engine::Log::Errorf("The cheat's car index {} is outside the {} cars of the workshop; no order is made",
                        _curIndex, children.size());
    return nullptr;
  }
  engine::SceneObject& child = children[static_cast<size_t>(_curIndex)]->gameObject();
  auto* model = child.GetComponent<ParametersKeeper>();
  // The container also holds copies made for orders and parking places, so a child within range
  // may still be no model.
  if (!model || IsCarCopy(child)) {
    engine::Log::Errorf("The cheat's car index {} names '{}', which is not a car model; no order is made", _curIndex,
                        child.name());
    return nullptr;
  }
  return model;
}

void Cheat::CreateOrder() {
  ParametersKeeper* model = ChosenModel();
  OrdersManager* board = OrdersManager::Instance(world());
  std::vector<Order*> orders = board ? board->Orders() : std::vector<Order*>{};
  if (!model) return;
  // A missing board leaves the list empty and returns here, so board is not null below.
  if (orders.empty()) {
    engine::Log::Error("The cheat finds no order on the board to give the car to");
    return;
  }
  board->CreateOrder(orders[0], model);
  engine::Log::Debugf("Cheat: the first order works on {} now", model->CarName);
}

}  // namespace wrenchly
