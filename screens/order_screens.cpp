#include "screens/order_screens.h"

#include "engine/core/text_format.h"
#include "orders/order.h"
#include "screens/gui_manager.h"

namespace wrenchly {
namespace {

std::string MinutesSeconds(float seconds) {
  auto t = engine::TimeSpanParts::FromSeconds(seconds);
  return engine::Format("{0:D2}:{1:D2}", t.minutes, t.seconds);
}

}  // namespace

void OrderDetails::Fields(engine::FieldList& f) {
  f("_closeButton", _closeButton);
  f("_repairButton", _repairButton);
  f("_curOrder", _curOrder);
}

void OrderDetails::Awake() {
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

void OrdersScreen::Awake() {
  if (auto* back = _backButton.Get()) back->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

void OrderItem::Awake() { _chooseOrderButton = GetComponent<engine::Button>(); }

engine::Button* OrderItem::ChooseOrderButton() const {
  if (auto* b = _chooseOrderButton.Get()) return b;
  return GetComponent<engine::Button>();
}
Order* OrderDetails::CurOrder() const { return _curOrder.Get(); }

void ExtendTimePopup::Fields(engine::FieldList& f) {
  f("_order", _order);
  f("block", block);
}
Order* ExtendTimePopup::CurrentOrder() const { return _order.Get(); }

void OrderDetails::Init(Order* order, OrderAction action) {
  SetShown(&gameObject(), true);
  if (Order* previous = _curOrder.Get()) previous->TimerUpdate.Remove(this, &OrderDetails::SetTimerLabel);
  _curOrder = order;
  _repairAction = std::move(action);
  _breakingList.clear();
  if (order) {
    order->TimerUpdate.Add(this, &OrderDetails::SetTimerLabel);
    SetTimerLabel(order->TimeProgress());
    _breakingList = order->BreakingsList();
  }
  if (auto* repair = _repairButton.Get()) {
    repair->onClick.RemoveAllListeners();
    repair->onClick.AddListener([this] { OnRepairButtonClick(); });
  }
  engine::Log::Debugf("Order details shown with {} complaints", _breakingList.size());
  if (PopupOpened.HasListeners()) PopupOpened.Raise();
}

void OrderDetails::OnRepairButtonClick() {
  if (_repairAction) _repairAction(_curOrder.Get());
  SetShown(&gameObject(), false);
}

void OrderDetails::SetTimerLabel(float time) { _orderTime = MinutesSeconds(time); }

void OrderDetails::OnDisable() {
  if (Order* order = _curOrder.Get()) order->TimerUpdate.Remove(this, &OrderDetails::SetTimerLabel);
  _breakingList.clear();
}

void ExtendTimePopup::Init(Order* order, OrderAction No) {
  SetShown(&gameObject(), true);
  _order = order;
  _no = std::move(No);
  engine::Log::Debug("Extend time offered");
}

void ExtendTimePopup::OnNoButtonClick() {
  if (_no) _no(_order.Get());
  SetShown(&gameObject(), false);
}

}  // namespace wrenchly
