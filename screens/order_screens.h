#pragma once
// The orders screen: one card per open order, the details popup that accepts an order, and the
// extend-time popup.
#include <functional>
#include <string>
#include <vector>

#include "car/car_part.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "orders/orders_ui.h"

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
  // The repair button: the action with the order shown, then the popup hides.
  void OnRepairButtonClick();
  void SetTimerLabel(float time);

  Order* CurOrder() const;
  void SetCurOrder(Order* order);
  engine::Text* CarName() const { return _carName.Get(); }
  engine::Image* OwnerAwatar() const { return _ownerAvatar.Get(); }
  engine::Image* CarImage() const { return _carImage.Get(); }
  engine::Text* DifficultyLabel() const { return _difficultyLabel.Get(); }
  engine::Text* RewardLabel() const { return _rewardLabel.Get(); }
  engine::Button* RepairButton() const { return _repairButton.Get(); }
  // What the timer label reads.
  std::string OrderTime() const;
  // The symptom lines shown, in order.
  std::vector<std::string> BreakingList() const;
  engine::Event<> PopupOpened;

 private:
  engine::Ref<engine::Text> _carName;
  engine::Ref<engine::Image> _ownerAvatar, _carImage;
  engine::Ref<engine::Text> _orderTime, _difficultyLabel;
  std::vector<engine::Ref<engine::Text>> _breakingList;
  engine::Ref<engine::Button> _closeButton, _repairButton;
  engine::Ref<Order> _curOrder;
  engine::Ref<engine::Text> _rewardLabel;  // what the job pays
  OrderAction _repairAction;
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
  void SetOrderDetailsPopup(OrderDetails* popup) { _orderDetailsPopup = popup; }

 private:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<OrderDetails> _orderDetailsPopup;
};

// One order's card on the orders screen. The cards follow two other children of their
// container, so a card's sibling index minus 2 is its order's place on the board.
class OrderItem : public OrderCard {
  WRENCHLY_COMPONENT(OrderItem)
 public:
  static constexpr float kDimmedIcon = 0.3f;
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnDisable() override;
  void Update() override;

  engine::Button* ChooseOrderButton() const override;
  int OrderIndex() const override { return transform().GetSiblingIndex() - 2; }
  void Init();
  void Init(int i);
  void Init(Order* order) { (void)order; }
  void SetTimerLabel(float time);
  void SetNodesIcons(CarPart* brokenPart);
  const std::vector<engine::Ref<engine::Image>>& NodeIcons() const { return _nodeIcons; }

 private:
  Order* OrderAt(int i) const;

  engine::Ref<engine::Text> _carName, _difficultyLabel;
  engine::Ref<engine::Image> _carImage, _ownerAvatar;
  engine::Ref<engine::Text> _sparePartCost;
  engine::Ref<engine::Button> _chooseOrderButton;
  engine::Ref<engine::Text> _timerLabel;
  std::vector<engine::Ref<engine::Image>> _nodeIcons;
  engine::Ref<engine::Text> _rewardLabel;  // what the job pays
};

// Offers to refill an order's time for watching a rewarded advertisement.
class ExtendTimePopup : public ExtendTimeOffer {
  WRENCHLY_COMPONENT(ExtendTimePopup)
 public:
  using OrderAction = std::function<void(Order*)>;
  // The game offers more time through no flow of its own; testers reach the offer through the
  // developer action of that name, for the board's first order.
  static constexpr const char* kDevActionName = "Offer more time for the first order";

  static void RegisterDevAction();

  void Fields(engine::FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Init(Order* order, OrderAction No) override;
  void YesButtonHandler();
  // The rewarded advertisement has been watched: the order gets its full time again.
  void AddTime();
  // Declining: the action given to Init, then the popup hides.
  void OnNoButtonClick();
  Order* CurrentOrder() const;

  engine::Ref<engine::Button> yesButton, noButton;
  bool block = false;

 private:
  engine::Ref<Order> _order;
  OrderAction _no;
};

// The difficulty as the cards write it: SIMPLE, MEDIUM, HARD.
std::string DifficultyText(const Order& order);

}  // namespace wrenchly
