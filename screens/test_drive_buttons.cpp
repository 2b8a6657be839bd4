/*
 * Adds the test drive controls to screens that are already built and keeps them in step with the
 * drive. BuildTestDriveButtons loads the extra nodes and hands their references to one component
 * on the "Screens" object; Start wires the fixed buttons. Update polls the drive each frame, sets
 * which buttons are offered, and swaps the main screen for the driving panel while the car is out.
 * Buttons on parking cards are wired as their cards turn up.
 */
#include "screens/test_drive_buttons.h"

#include <algorithm>

#include "engine/scene/tree_loader.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/parking_screens.h"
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
  // When the drive refuses to begin, the screens stay as they are.
  if (!drive || !drive->Begin()) return;
  if (auto* list = _taskList.Get()) list->SetActive(false);
  // The parking screen is left through the screen manager, not just switched off. Update then
  // hides the main screen for as long as the drive is active.
  if (auto* parking = _parkingScreen.Get(); parking && parking->activeSelf())
    if (GuiManager* gui = world().FindFirst<GuiManager>(true)) gui->ShowScreen(ScreenType::MainScreen);
}

void TestDriveButtons::UpdateParkingCards(TestDrive* drive) {
  engine::SceneObject* parking = _parkingScreen.Get();
  if (!parking || !parking->activeInHierarchy()) return;
  // Null while a drive is under way or cannot start, which hides the button on every card the loop
  // visits.
  ParametersKeeper* onLift = drive && !drive->active() && drive->CanStart() ? drive->LiftCar() : nullptr;
  for (ParkingSlotItem* card : parking->GetComponentsInChildren<ParkingSlotItem>(false)) {
    engine::Transform* t = card->transform().Find("TestDriveButton");
    if (!t) continue;
    engine::SceneObject& button = t->gameObject();
    ParkingPlace* place = card->Place();
    engine::Transform* sell = card->transform().Find("SellButton");
    // A card whose sell button is showing does not offer the drive, even if its car is the one on
    // the lift.
    const bool show = onLift && place && place->CarForOrder() == onLift && !(sell && sell->gameObject().activeSelf());
    if (button.activeSelf() != show) button.SetActive(show);
    // This runs every frame, so the card's handle is remembered and its listener added once.
    // Without the list, one press would call Begin many times over.
    if (std::find(wiredCards_.begin(), wiredCards_.end(), card->GetHandle()) != wiredCards_.end()) continue;
    wiredCards_.push_back(card->GetHandle());
    if (auto* b = button.GetComponent<engine::Button>()) b->onClick.AddListener([this] { Begin(); });
  }
}

void TestDriveButtons::Update() {
  TestDrive* drive = TestDrive::Of(world());
  const bool out = drive && drive->active();
  if (auto* b = _taskListButton.Get()) b->interactable = drive && drive->CanStart();
  UpdateParkingCards(drive);
  if (auto* panel = _drivingPanel.Get(); panel && panel->activeSelf() != out) panel->SetActive(out);
  engine::SceneObject* main = _mainScreen.Get();
  if (!main) return;
  // The workshop's buttons would act on a car that is out on the track: they wait for its return.
  if (out && main->activeSelf()) {
    main->SetActive(false);
    // Remembers that the main screen was hidden here. On return only that is undone, so a main
    // screen that was already off when the drive began is not switched on.
    hidMainScreen_ = true;
  } else if (!out && hidMainScreen_) {
    main->SetActive(true);
    hidMainScreen_ = false;
  }
}

// Needs the "Screens" tree with its task list loaded beforehand; without them it adds nothing.
void BuildTestDriveButtons(engine::World& world) {
  (void)engine::ComponentType::Of<TestDriveButtons>();
  engine::SceneObject* screens = world.Find("Screens", true);
  engine::SceneObject* taskList = world.Find("Screens/TaskList", true);
  if (!screens || !taskList) return;
  engine::LoadTree(world, Button("TestDriveButton", Rect(330, -262, 220, 52), "TestDrive"), taskList, "screens");
  Json hint = Node("Controls", {Anchored(0.5f, 1, 0, -96, 640, 34), Fill(color::kPanel, 10)},
                   {Label("Caption", Stretched(4), "", 17, color::kText, "MiddleCenter", false, "DrivingControls")});
  Json bar = Node("DrivingPanel", {Stretched()},
                  {Button("BackToLiftButton", Anchored(0, 1, 16, -12, 230, 56), "BackToLift"), hint}, false);
  engine::LoadTree(world, bar, screens, "screens");
  if (engine::SceneObject* card = world.Find("Screens/ParkingScreen/Templates/SlotItemTemplate", true)) {
    Json button = Button("TestDriveButton", Rect(0, -150, 220, 56), "TestDrive");
    // Starts inactive, since UpdateParkingCards decides which card shows it. That method finds the
    // button by this same name.
    button["active"] = false;
    engine::LoadTree(world, button, card, "screens");
  }
  auto& buttons = screens->AddComponent<TestDriveButtons>();
  // The nodes loaded above must exist by now, because the lookup results for both buttons are used
  // directly. Start needs these references in place to wire the clicks.
  buttons._taskListButton = world.Find("Screens/TaskList/TestDriveButton", true)->GetComponent<engine::Button>();
  buttons._backButton = world.Find("Screens/DrivingPanel/BackToLiftButton", true)->GetComponent<engine::Button>();
  buttons._taskList = taskList;
  buttons._drivingPanel = world.Find("Screens/DrivingPanel", true);
  buttons._mainScreen = world.Find("Screens/MainScreen", true);
  buttons._parkingScreen = world.Find("Screens/ParkingScreen", true);
}

}  // namespace wrenchly
