#pragma once
// The screens of the car in the workshop: the task list (the job card of the parking place in
// work) and the unmount screen (the tool bar of the unmount, mount and show-details modes).
#include <vector>

#include "core/game_mode.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class ParkingPlace;

class TaskListScreen : public engine::Component {
  WRENCHLY_COMPONENT(TaskListScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnDisable() override;

  // Fills and shows the card of the place in work; nothing when no place is in work.
  void Init();
  void SetTimerLabel(float time);

  engine::Text* CarName() const { return _carName.Get(); }
  engine::Image* CarImage() const { return _carImage.Get(); }
  engine::Text* OrderTime() const { return _orderTime.Get(); }
  engine::Button* SellButton() const { return _sellButton.Get(); }
  void SetSellButton(engine::Button* b) { _sellButton = b; }
  const std::vector<engine::Ref<engine::Text>>& BreakingList() const { return _breakingList; }
  engine::Event<> TaskListOPened;
  bool nodesInitialized = false;

 private:
  engine::Ref<engine::Text> _carName;
  engine::Ref<engine::Image> _carImage;
  std::vector<engine::Ref<engine::Text>> _breakingList;
  engine::Ref<engine::Button> _closeButton, _repairButton;
  engine::Ref<ParkingPlace> _curOrder;
  engine::Ref<engine::SceneObject> _simpleOrderContainer;
  engine::Ref<engine::Image> _ownerAvatar;
  engine::Ref<engine::Text> _sparePartsCost_1, _worksCost_1, _repairStatus_1;
  engine::Ref<engine::Button> _cancelRepair, _parkButton1;
  engine::Ref<engine::Text> _orderTime;
  engine::Ref<engine::SceneObject> _auctionOrderContainer;
  engine::Ref<engine::Text> _carPrice, _sparePartsCost_2, _totalCost_2, _repairStatus_2;
  engine::Ref<engine::Button> _sellButton, _parkButton;
  engine::Ref<engine::SceneObject> _popup;
  engine::Ref<engine::Button> _yes, _no;
  std::vector<engine::Ref<engine::Image>> _nodes;
};

class UnmountScreen : public engine::Component {
  WRENCHLY_COMPONENT(UnmountScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  engine::Button* UnmountButton() const { return _unmountButton.Get(); }
  engine::Button* MountButton() const { return _mountButton.Get(); }
  engine::Image* ShowPartsOn() const { return _showPartsOn.Get(); }
  engine::Button* ClearWayButton() const { return _clearWayButton.Get(); }
  engine::Button* PutBackButton() const { return _putBackButton.Get(); }
  engine::Event<> OnUnmountScreenOpened;

 private:
  void SwitchMode(GameMode mode);
  void ShowShortcuts();

  engine::Ref<engine::Button> _backButton, _unmountButton, _mountButton, _showPartsButton;
  engine::Ref<engine::Image> _showPartsOn;
  engine::Ref<engine::Text> _mount, _unmount, _showParts;
  engine::Color _activeColor{1.0f, 0.541f, 0.122f, 1};
  engine::Color _inactiveColor{0.663f, 0.706f, 0.761f, 1};
  engine::Ref<engine::Button> _taskListButton, _inventoryButton;
  // The workshop's shortcuts: shown with a refusal that others sit on the part, and in mount
  // mode while a loose part has a free place.
  engine::Ref<engine::Button> _clearWayButton, _putBackButton;
};

// For each line of the place's task list, whether its complaint is fixed: the broken part it
// names is off the car and a sound part of its kind is on in its place.
std::vector<bool> FixedComplaints(const ParkingPlace& place);

// What the mode switch changes on the screens: the screen shown, the unmount overlay, the
// unmount screen's buttons and parts hint, and the workshop surroundings.
void ArrangeScreensForMode(const engine::World& world, GameMode mode);

}  // namespace wrenchly
