#pragma once
// The workshop's home screen with the buttons that lead to the other screens, and the map from
// which the player opens an auction.
#include <functional>
#include <vector>

#include "core/game_ui.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "screens/order_screens.h"

namespace wrenchly {

class MainScreen : public engine::Component {
  WRENCHLY_COMPONENT(MainScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;
  void Update() override;

  // The task-list button is usable only while a parked car is in the workshop.
  bool TaskListButtonInteractable() const { return _taskListButtonInteractable; }
  void SetTaskListButtonInteractable(bool on);
  engine::Button* OrdersButton() const { return _ordersButton.Get(); }
  engine::Button* ParkingButton() const { return _parkingButton.Get(); }
  engine::Button* TaskListButton() const { return _taskListButton.Get(); }
  OrdersScreen* OrdersScreenComponent() const { return _ordersScreen.Get(); }

 private:
  engine::Ref<engine::Button> _backButton, _showDetailsButton, _showBodyButton, _mapButton, _ordersButton,
      _parkingButton, _inventoryButton, _collectionButton, _taskListButton, _garagesButton;
  engine::Ref<engine::SceneObject> _leftPanel, _bottomPanel;
  bool _taskListButtonInteractable = false;
  engine::Ref<OrdersScreen> _ordersScreen;
};

// One auction's button on the map, with the auction's countdown. The buttons follow two other
// children of their container: a button's sibling index minus 2 is its auction's place.
class MapButton : public engine::Component {
  WRENCHLY_COMPONENT(MapButton)
 public:
  void Fields(engine::FieldList& f) override { f("_timerLabel", _timerLabel); }
  void Awake() override;
  void Start() override;
  void SetTimerLabel(float time);
  int AuctionIndex() const { return transform().GetSiblingIndex() - 2; }

  engine::Event<> OnClick;

 private:
  engine::Ref<engine::Text> _timerLabel;
  engine::Ref<engine::Button> _btn;
};

// Where the map meets the auctions: ConnectScreens sets these when the game has its auctions.
struct MapAuctions {
  // Makes auction `index` the current one (the map then shows the auction screen).
  static inline std::function<void(engine::World&, int index)> choose;
  // Adds the button's SetTimerLabel to auction `index`'s countdown.
  static inline std::function<void(engine::World&, int index, MapButton&)> followTimer;
};

class MapScreen : public engine::Component {
  WRENCHLY_COMPONENT(MapScreen)
 public:
  void Fields(engine::FieldList& f) override {
    f("_backButton", _backButton);
    f("_mapButtons", _mapButtons);
  }
  void Awake() override;

 private:
  engine::Ref<engine::Button> _backButton;
  std::vector<engine::Ref<MapButton>> _mapButtons;
};

// A holder of map references with no behaviour of its own.
class MapMark : public engine::Component {
  WRENCHLY_COMPONENT(MapMark)
 public:
  void Fields(engine::FieldList& f) override {
    f("_timerLabel", _timerLabel);
    f("_auctionButton", _auctionButton);
  }
  std::function<void()> OnClick;

 private:
  engine::Ref<engine::Text> _timerLabel;
  engine::Ref<engine::Button> _auctionButton;
};

}  // namespace wrenchly
