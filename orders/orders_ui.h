#pragma once
// What the orders board asks of the interface above it: the details popup of an order card,
// closing the orders screen once an order is taken (the screen manager implements it), and the
// cards and the extend-time popup the content links the board to.
#include <functional>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class Order;

class OrdersUi {
 public:
  using OrderAction = std::function<void(Order*)>;

  static OrdersUi* Of(const engine::World& world);
  virtual ~OrdersUi() = default;
  // The popup for `order`; its repair button calls `action` with it.
  virtual void ShowOrderDetails(Order* order, OrderAction action) = 0;
  virtual void HideOrdersScreen() = 0;
};

// A card of the board on the interface: the board arms its button to open the order at the
// card's place. The content links the board to its cards.
class OrderCard : public engine::Component {
 public:
  virtual engine::Button* ChooseOrderButton() const = 0;
  // The card's place on the board.
  virtual int OrderIndex() const = 0;
};

// The popup that offers a running-out order more time; the orders board links to it in the
// content. The interface's popup implements it.
class ExtendTimeOffer : public engine::Component {
 public:
  // Declining calls `no` with the order.
  virtual void Init(Order* order, OrdersUi::OrderAction no) = 0;
};

}  // namespace wrenchly
