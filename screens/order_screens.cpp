/*
 * Runs the order cards, the details popup of one order and the offer to extend an order's time.
 * Cards find their order by position on the orders board and read its time every frame, while the
 * details popup holds one order and listens to its timer event. Both popups are opened through
 * Init, which takes the order and the action for the button, and closing them undoes their
 * subscriptions in OnDisable. Buttons that are wired at each showing are cleared first.
 */
#include "screens/order_screens.h"

#include <cctype>

#include "core/game_manager.h"
#include "core/widgets.h"
#include "engine/core/dev_actions.h"
#include "orders/order.h"
#include "orders/orders_manager.h"
#include "outreach/hx_ads_manager.h"
#include "screens/gui_manager.h"
#include "screens/popup_panel.h"
#include "screens/symptom_lines.h"

namespace wrenchly {
namespace {

// Gives an empty string when there is no game manager or the index is out of range: with 5
// sprites, 0 to 4 are valid and -1 or 5 give nothing.
std::string OwnerSprite(const engine::World& world, int32_t index) {
  GameManager* gm = GameManager::Instance(world);
  if (!gm || index < 0 || index >= static_cast<int32_t>(gm->OwnerSprites().size())) return {};
  return gm->OwnerSprites()[static_cast<size_t>(index)];
}

}  // namespace

std::string DifficultyText(const Order& order) {
  std::string name(engine::EnumToString(order.OrderDifficulty()));
  // toupper is undefined for negative values, which a plain char can hold, hence the step through
  // unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void OrderDetails::Fields(engine::FieldList& f) {
  f("_carName", _carName);
  f("_ownerAvatar", _ownerAvatar);
  f("_carImage", _carImage);
  f("_orderTime", _orderTime);
  f("_difficultyLabel", _difficultyLabel);
  f("_breakingList", _breakingList);
  f("_closeButton", _closeButton);
  f("_repairButton", _repairButton);
  f("_curOrder", _curOrder);
  f("_rewardLabel", _rewardLabel);
}

void OrderDetails::Awake() {
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

Order* OrderDetails::CurOrder() const { return _curOrder.Get(); }
// Only stores the reference; the labels and the timer subscription are set up by Init.
void OrderDetails::SetCurOrder(Order* order) { _curOrder = order; }

std::string OrderDetails::OrderTime() const { return _orderTime ? _orderTime->text : std::string(); }

// Collects only the lines switched on themselves, so text left in an unused line is not reported.
std::vector<std::string> OrderDetails::BreakingList() const {
  std::vector<std::string> out;
  for (const auto& ref : _breakingList)
    if (engine::Text* line = ref.Get(); line && line->gameObject().activeSelf()) out.push_back(line->text);
  return out;
}

// Shows the popup for an order and replaces whatever it showed before. With a null order the
// labels keep their earlier contents, but the repair button is still wired and the opening is
// still announced.
void OrderDetails::Init(Order* order, OrderAction action) {
  SetShown(&gameObject(), true);
  // Must happen before _curOrder is replaced, or the old order would go on writing its time into
  // this label. It also keeps a repeated Init with the same order from subscribing twice.
  if (Order* previous = _curOrder.Get()) previous->TimerUpdate.Remove(this, &OrderDetails::SetTimerLabel);
  _curOrder = order;
  _repairAction = std::move(action);
  if (order) {
    ParametersKeeper* car = order->CarForOrder();
    SetLabel(_carName.Get(), car ? car->ShowedName : std::string());
    SetPicture(_carImage.Get(), car ? car->carSprite : std::string());
    order->TimerUpdate.Add(this, &OrderDetails::SetTimerLabel);
    // Fills the label at once instead of waiting for the order's next timer event.
    SetTimerLabel(order->TimeProgress());
    SetLabel(_difficultyLabel.Get(), DifficultyText(*order));
    SetLabel(_rewardLabel.Get(), std::to_string(order->Reward()));
    SetPicture(_ownerAvatar.Get(), OwnerSprite(world(), order->OwnerAvatarIndex()));
    FillSymptomLines(world(), _breakingList, order->BreakingsList());
  }
  if (auto* repair = _repairButton.Get()) {
    // Without this each showing would add another listener, and one press would run the repair
    // action several times.
    repair->onClick.RemoveAllListeners();
    repair->onClick.AddListener([this] { OnRepairButtonClick(); });
  }
  if (PopupOpened.HasListeners()) PopupOpened.Raise();
}

void OrderDetails::OnRepairButtonClick() {
  // The action runs before the popup is hidden and may receive null if the order no longer exists.
  if (_repairAction) _repairAction(_curOrder.Get());
  SetShown(&gameObject(), false);
}

void OrderDetails::SetTimerLabel(float time) { SetCountdown(_orderTime.Get(), MinutesSeconds(time), time); }

void OrderDetails::OnDisable() {
  if (Order* order = _curOrder.Get()) order->TimerUpdate.Remove(this, &OrderDetails::SetTimerLabel);
  HideSymptomLines(_breakingList);
}

void OrdersScreen::Awake() {
  if (auto* back = _backButton.Get()) back->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

void OrderItem::Fields(engine::FieldList& f) {
  f("_carName", _carName);
  f("_difficultyLabel", _difficultyLabel);
  f("_carImage", _carImage);
  f("_ownerAvatar", _ownerAvatar);
  f("_sparePartCost", _sparePartCost);
  f("_chooseOrderButton", _chooseOrderButton);
  f("_timerLabel", _timerLabel);
  f("_nodeIcons", _nodeIcons);
  f("_rewardLabel", _rewardLabel);
}

void OrderItem::Awake() { _chooseOrderButton = GetComponent<engine::Button>(); }

// Falls back to a direct lookup so that callers can get the button before Awake has stored it.
engine::Button* OrderItem::ChooseOrderButton() const {
  if (auto* b = _chooseOrderButton.Get()) return b;
  return GetComponent<engine::Button>();
}

// Reads the board afresh on each call, so the result follows the current list; an index outside
// it, or a missing board, gives null.
Order* OrderItem::OrderAt(int i) const {
  OrdersManager* board = OrdersManager::Instance(world());
  if (!board) return nullptr;
  std::vector<Order*> orders = board->Orders();
  return i >= 0 && i < static_cast<int>(orders.size()) ? orders[static_cast<size_t>(i)] : nullptr;
}

void OrderItem::Init() {
  engine::Log::Debugf("Object {} SiblingIndex {}", gameObject().name(), OrderIndex());
  Init(OrderIndex());
}

void OrderItem::Init(int i) {
  Order* order = OrderAt(i);
  // With no order at this position the card is left as it was.
  if (!order) return;
  ParametersKeeper* car = order->CarForOrder();
  SetLabel(_carName.Get(), car ? car->ShowedName : std::string());
  SetPicture(_carImage.Get(), car ? car->carSprite : std::string());
  SetPicture(_ownerAvatar.Get(), OwnerSprite(world(), order->OwnerAvatarIndex()));
  SetLabel(_difficultyLabel.Get(), DifficultyText(*order));
  SetLabel(_sparePartCost.Get(), std::to_string(order->SparePartsCost()));
  SetLabel(_rewardLabel.Get(), std::to_string(order->Reward()));
  SetTimerLabel(order->TimeProgress());
  // Icons are only lit here; OnDisable dims them again.
  for (const auto& part : order->BrokenParts())
    if (part) SetNodesIcons(part.Get());
}

void OrderItem::Update() {
  if (Order* order = OrderAt(OrderIndex())) SetTimerLabel(order->TimeProgress());
}

void OrderItem::SetTimerLabel(float time) { SetCountdown(_timerLabel.Get(), MinutesSeconds(time), time); }

// The part's node type serves directly as the index into _nodeIcons, so the icons must be in the
// order of that enum. With 4 icons, type 4 or above is ignored. The part must not be null, which
// the caller checks.
void OrderItem::SetNodesIcons(CarPart* brokenPart) {
  auto node = static_cast<size_t>(brokenPart->NodeType());
  if (node >= _nodeIcons.size()) return;
  if (engine::Image* icon = _nodeIcons[node].Get()) {
    icon->gameObject().SetActive(true);
    SetOpacity(icon, 1);
  }
}

void OrderItem::OnDisable() {
  for (const auto& ref : _nodeIcons) SetOpacity(ref.Get(), kDimmedIcon);
}

void ExtendTimePopup::Fields(engine::FieldList& f) {
  f("yesButton", yesButton);
  f("noButton", noButton);
  f("_order", _order);
  f("block", block);
}

Order* ExtendTimePopup::CurrentOrder() const { return _order.Get(); }

void ExtendTimePopup::RegisterDevAction() {
  engine::DevActions::Register(kDevActionName, [](engine::World& w) {
    OrdersManager* board = OrdersManager::Instance(w);
    // The emptiness check has to precede front(), which is undefined on an empty list.
    if (board && !board->Orders().empty()) board->AddTime(board->Orders().front());
  });
}

void ExtendTimePopup::OnEnable() {
  HoldGameStill(world());
  // Every showing offers the advertisement afresh: a press on an earlier showing must not
  // leave the yes button dead for good.
  block = false;
  if (auto* yes = yesButton.Get()) {
    yes->onClick.RemoveAllListeners();
    yes->onClick.AddListener([this] { YesButtonHandler(); });
  }
  // The event is static and can outlive this popup, so OnDisable must remove the handler added
  // here.
  HxAdsManager::IncentivizedComplited.Add(this, &ExtendTimePopup::AddTime);
}

void ExtendTimePopup::OnDisable() {
  HxAdsManager::IncentivizedComplited.Remove(this, &ExtendTimePopup::AddTime);
  LetGameGoOnUnlessHeld(world(), *this);
}

void ExtendTimePopup::Update() {
  // Once an advertisement was requested the polling stops; otherwise the next frame could enable
  // the button again.
  if (!block)
    if (auto* yes = yesButton.Get()) yes->interactable = HxAdsManager::IsAvailableRewarded(world());
}

// The refusal action is stored per showing, and the no button's old listener is dropped so that
// one press runs it once.
void ExtendTimePopup::Init(Order* order, OrderAction No) {
  SetShown(&gameObject(), true);
  _order = order;
  _no = std::move(No);
  if (auto* no = noButton.Get()) {
    no->onClick.RemoveAllListeners();
    no->onClick.AddListener([this] { OnNoButtonClick(); });
  }
  engine::Log::Debug("Extend time offered");
}

void ExtendTimePopup::YesButtonHandler() {
  if (block) return;
  if (auto* ads = HxAdsManager::Instance(world())) ads->ShowRewarded();
  // Set even when there is no ads manager, so each showing allows one request; OnEnable clears it.
  block = true;
  if (auto* yes = yesButton.Get()) yes->interactable = false;
}

void ExtendTimePopup::AddTime() {
  // Sets the time to the full limit rather than adding to what is left: an order with a limit of
  // 300 and 20 remaining gets 300, not 320.
  if (Order* order = _order.Get()) order->SetTimeProgress(order->TimeLimit());
  SetShown(&gameObject(), false);
}

void ExtendTimePopup::OnNoButtonClick() {
  // The refusal action runs while the popup is still shown, and it gets null if the order is gone.
  if (_no) _no(_order.Get());
  SetShown(&gameObject(), false);
}

}  // namespace wrenchly
