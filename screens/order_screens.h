#pragma once
// The orders screen and its popups, as far as the orders board drives them: the details popup
// that accepts an order and the extend-time popup. Their cards and labels come with the
// interface; here they hold what they were asked to show.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class Order;

class OrderDetails : public engine::Component {
  WRENCHLY_COMPONENT(OrderDetails)
 public:
  using OrderAction = std::function<void(Order*)>;
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnDisable() override;

  // Shows the popup for `order`; its repair button will call `action` with it.
  void Init(Order* order, OrderAction action);
  // The repair button.
  void OnRepairButtonClick();
  void SetTimerLabel(float time);

  Order* CurOrder() const;
  const std::string& OrderTime() const { return _orderTime; }
  const std::vector<std::string>& BreakingList() const { return _breakingList; }
  engine::Event<> PopupOpened;

 private:
  engine::Ref<engine::Button> _closeButton, _repairButton;
  engine::Ref<Order> _curOrder;
  OrderAction _repairAction;
  std::string _orderTime;
  std::vector<std::string> _breakingList;
};

class OrdersScreen : public engine::Component {
  WRENCHLY_COMPONENT(OrdersScreen)
 public:
  void Fields(engine::FieldList& f) override {
    f("_backButton", _backButton);
    f("_orderDetailsPopup", _orderDetailsPopup);
  }
  void Awake() override;
  OrderDetails* OrderDetailsPopup() const { return _orderDetailsPopup.Get(); }

 private:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<OrderDetails> _orderDetailsPopup;
};

// One order's card on the orders screen. The cards follow two other children of their
// container, so a card's sibling index minus 2 is its order's place on the board.
class OrderItem : public engine::Component {
  WRENCHLY_COMPONENT(OrderItem)
 public:
  void Fields(engine::FieldList& f) override { f("_chooseOrderButton", _chooseOrderButton); }
  void Awake() override;
  engine::Button* ChooseOrderButton() const;
  // The card's place on the board.
  int OrderIndex() const { return transform().GetSiblingIndex() - 2; }

 private:
  engine::Ref<engine::Button> _chooseOrderButton;
};

// Offers to refill an order's time for watching a rewarded advertisement.
class ExtendTimePopup : public engine::Component {
  WRENCHLY_COMPONENT(ExtendTimePopup)
 public:
  using OrderAction = std::function<void(Order*)>;
  void Fields(engine::FieldList& f) override;
  void Init(Order* order, OrderAction No);
  // Declining: the action given to Init, then the popup hides.
  void OnNoButtonClick();
  Order* CurrentOrder() const;

  bool block = false;

 private:
  engine::Ref<Order> _order;
  OrderAction _no;
};

}  // namespace wrenchly
