#pragma once
// The screens' side of the test drive: the "Test drive" button on the task list and on the
// parking card of the car on the lift, and while the car is out, a bar with "Back to the lift"
// and the controls in place of the main screen.
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace wrenchly {

class TestDrive;

class TestDriveButtons : public engine::Component {
  WRENCHLY_COMPONENT(TestDriveButtons)
 public:
  void Fields(engine::FieldList& f) override;
  void Start() override;
  void Update() override;

  engine::Ref<engine::Button> _taskListButton, _backButton;
  engine::Ref<engine::SceneObject> _taskList, _drivingPanel, _mainScreen, _parkingScreen;

 private:
  void Begin();
  // The parking cards' buttons: shown on the card of the car on the lift while it can go.
  void UpdateParkingCards(TestDrive* drive);
  std::vector<engine::Handle> wiredCards_;
  bool hidMainScreen_ = false;
};

// Adds the buttons and the driving bar to the screens built from the layouts.
void BuildTestDriveButtons(engine::World& world);

}  // namespace wrenchly
