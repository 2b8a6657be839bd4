#include "screens/test_drive_buttons.h"

#include "engine/scene/tree_loader.h"
#include "screens/layout_kit.h"
#include "workshop/test_drive.h"

namespace wrenchly {

using namespace layout;

void TestDriveButtons::Fields(engine::FieldList& f) {
  f("_taskListButton", _taskListButton);
  f("_backButton", _backButton);
  f("_taskList", _taskList);
  f("_drivingPanel", _drivingPanel);
  f("_mainScreen", _mainScreen);
}

void TestDriveButtons::Start() {
  if (auto* b = _taskListButton.Get()) b->onClick.AddListener([this] { Begin(); });
  if (auto* b = _backButton.Get())
    b->onClick.AddListener([this] {
      if (TestDrive* drive = TestDrive::Of(world())) drive->BackToLift();
    });
}

void TestDriveButtons::Begin() {
  TestDrive* drive = TestDrive::Of(world());
  if (!drive || !drive->Begin()) return;
  if (auto* list = _taskList.Get()) list->SetActive(false);
}

void TestDriveButtons::Update() {
  TestDrive* drive = TestDrive::Of(world());
  const bool out = drive && drive->active();
  if (auto* b = _taskListButton.Get()) b->interactable = drive && drive->CanStart();
  if (auto* panel = _drivingPanel.Get(); panel && panel->activeSelf() != out) panel->SetActive(out);
  engine::SceneObject* main = _mainScreen.Get();
  if (!main) return;
  // The workshop's buttons would act on a car that is out on the track: they wait for its return.
  if (out && main->activeSelf()) {
    main->SetActive(false);
    hidMainScreen_ = true;
  } else if (!out && hidMainScreen_) {
    main->SetActive(true);
    hidMainScreen_ = false;
  }
}

void BuildTestDriveButtons(engine::World& world) {
  (void)engine::ComponentType::Of<TestDriveButtons>();
  engine::SceneObject* screens = world.Find("Screens", true);
  engine::SceneObject* taskList = world.Find("Screens/TaskList", true);
  if (!screens || !taskList) return;
  engine::LoadTree(world, Button("TestDriveButton", Rect(330, -262, 220, 52), "TestDrive"), taskList, "screens");
  Json hint = Label("Controls", Anchored(0.5f, 1, 0, -40, 760, 28), "", 17, color::kTextDim, "MiddleCenter", false,
                    "DrivingControls");
  Json bar = Node("DrivingPanel", {Stretched()},
                  {Button("BackToLiftButton", Anchored(0, 1, 16, -12, 230, 56), "BackToLift"), hint}, false);
  engine::LoadTree(world, bar, screens, "screens");
  auto& buttons = screens->AddComponent<TestDriveButtons>();
  buttons._taskListButton = world.Find("Screens/TaskList/TestDriveButton", true)->GetComponent<engine::Button>();
  buttons._backButton = world.Find("Screens/DrivingPanel/BackToLiftButton", true)->GetComponent<engine::Button>();
  buttons._taskList = taskList;
  buttons._drivingPanel = world.Find("Screens/DrivingPanel", true);
  buttons._mainScreen = world.Find("Screens/MainScreen", true);
}

}  // namespace wrenchly
