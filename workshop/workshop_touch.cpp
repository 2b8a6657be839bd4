// The workshop's every-frame step and the player's touch: the ray from the camera through the
// pointer, selecting a part (green), and the press-and-hold that unmounts it or opens the
// storage list for a placeholder.
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_interface.h"
#include "engine/ui/event_system.h"
#include "workshop/car_constructor_core.h"
#include "workshop/part_colors.h"
#include "workshop/workshop_ui.h"

namespace wrenchly {

// The global workshop mode; inside the controller, GameMode names its own Garage/Driving mode.
using Mode = wrenchly::GameMode;

namespace {

// Without a GameManager the mode falls back to Garage, so RayCasting stays in the look-only branch
// and no hold can start.
Mode CurrentMode(const engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  return gm ? gm->CurrentGameMode() : Mode::Garage;
}

// May be null when the world has no GameUi; callers test the pointer, so a hold is still timed and
// carried out without a ring to draw.
engine::Image* PressIndicatorOf(const engine::World& world) {
  GameUi* ui = GameUi::Of(world);
  return ui ? ui->PressIndicator() : nullptr;
}

}  // namespace

WorkshopUi* WorkshopUi::Of(const engine::World& world) { return engine::SceneInterface<WorkshopUi>(world); }

void CarConstructorCore::Update() {
  engine::World& w = world();
  const float dt = w.time().deltaTime;
  // Release is handled before the timer grows, so a press that ended this frame gains no more
  // time. ResetPress also stops the pending Wait, which is how letting go early cancels the
  // action.
  if (w.input().GetMouseButtonUp(0)) ResetPress();
  if (_pressStated) {
    _pressTimer += dt;
    // The fill is the held share of the limit: 0.5 s of a 2 s limit gives 0.25. This timer only
    // drives the drawing; the action itself fires from Wait, which waits for the same limit on its
    // own.
    if (engine::Image* ring = PressIndicatorOf(w)) ring->fillAmount = _pressTimer / _pressTimerLimit;
  }
  Timer += dt;
  if (ShowTipText) {
    timeGone += dt;
    if (timeGone >= timeToShow) ShowTipText = false;
  }
  DropPlaceholdersOfGoneCars();
  ParametersKeeper* car = ParamsKeeper();
  // Everything below needs an assigned car with its record. The press timer, the tip clock and the
  // placeholder clean-up above run without one.
  if (!AreNecessaryVarsAssigned || !Car || !car) return;
  // The shell is put on the pickable layer only while ClickAction is 2, the value under which
  // RayCasting paints; for the other actions it goes to the ignored layer.
  if (auto* shell = car->Body.CarBody.Get()) shell->SetLayer(ClickAction == 2 ? kPickableLayer : kIgnoredLayer);
  if (auto* dummy = PreviewPartDummy.Get()) {
    if (auto* cam = PreviewCamera.Get()) cam->transform().LookAt(dummy->transform().position());
    dummy->transform().Rotate({0, 1, 0});
  }
  // This is the controller's own mode. The global Unmount, Mount and ShowDetails modes are told
  // apart inside RayCasting, which runs only from this branch.
  if (gameMode == GameMode::Garage) {
    if (!Shop && !ChooseCar) RayCasting();
    HideShowRoots();
    OpenCloseParts();
    if (!ConstructionModeInitialized) ConstructionModeInitialize();
    // The record is fetched again because the calls above run between the first read and this one.
    // The brake torque is written each frame, which keeps the wheels held for as long as the
    // controller is in its garage mode.
    if (ParametersKeeper* current = ParamsKeeper())
      for (aWheel& wheel : current->Wheels)
        if (auto* wc = wheel.WheelCollider.Get()) wc->brakeTorque = 10000;
  } else if (gameMode == GameMode::Driving && w.input().GetKeyDown("c")) {
    ChangeRaceCamera();
  }
}

bool CarConstructorCore::IsPointerOverUIObject() const {
  const engine::EventSystem* ui = engine::EventSystem::Current(world());
  return ui && ui->IsPointerOverWidget(world().input().MousePosition());
}

// Ends a press from whatever stage it reached: timer, ring and the waiting routine. It is also
// called when no press is running, so it must stay harmless to repeat.
void CarConstructorCore::ResetPress() {
  _pressTimer = 0;
  _pressStated = false;
  if (engine::Image* ring = PressIndicatorOf(world())) {
    ring->gameObject().SetActive(false);
    ring->fillAmount = 0;
  }
  StopAllRoutines();
}

// Runs each frame whether or not the button is down. That is what cancels a hold when the pointer
// slides onto empty space, a widget, or a part that can be neither unmounted nor painted.
void CarConstructorCore::RayCasting() {
  CamControl* controller = CameraController.Get();
  if (!controller) return;
  auto* camera = GetComponent<engine::Camera>();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current(world());
  const Mode mode = CurrentMode(world());
  // In the garage view the car is looked at, not worked on: once the ray has found something,
  // touches do nothing until the mode changes.
  if (objectHit && mode == Mode::Garage) return;
  // Cleared first, so a missing camera or physics world counts as a miss and no stale hit point is
  // left for the press ring.
  hit.reset();
  if (camera && physics) hit = physics->RaycastFromCamera(*camera, world().input().MousePosition());
  if (!hit || IsPointerOverUIObject()) {
    ResetPress();
    objectHit = nullptr;
    return;
  }
  objectHit = hit->object;
  CarPart* part = GetCarPart(objectHit.Get());
  if (!part || (!part->unMountable && !part->paintable)) {
    ResetPress();
    return;
  }
  // Only the frame in which the button goes down passes this line. Without it, a held button would
  // start a new Wait every frame.
  if (!world().input().GetMouseButtonDown(0)) return;
  // ClickAction chooses what a press does: 0 selects or holds, 1 opens or closes, 2 paints.
  if (part->unMountable && ClickAction == 0) {
    controller->Focus(&part->gameObject(), 1);
    if (mode == Mode::Mount && !InLooseList(part)) return;
    if (mode == Mode::ShowDetails) return;
    // The first press only selects. The hold needs a second press on the same part, so a single
    // touch cannot unmount anything.
    if (SelectedCarPart() != part) {
      SelectPart(*part);
      return;
    }
    SetPartColor(*part, engine::Color::Green());
    if (mode == Mode::Unmount || mode == Mode::Mount) {
      PressSelectedPart(*part);
      return;
    }
  }
  if (part->openable && ClickAction == 1) OpenClosePart(objectHit.Get());
  if (part->paintable && ClickAction == 2) PaintPart(objectHit.Get());
}

// Takes the green off the old selection before storing the new one. A loose part in Mount mode
// goes back to blue, the colour ShowMissingParts gives placeholders; anything else gets its own
// colours back. Passing the part already selected recolours nothing, and null leaves no selection.
void CarConstructorCore::HandOverSelection(CarPart* part) {
  CarPart* selected = SelectedCarPart();
  if (selected && selected != part) {
    if (CurrentMode(world()) == Mode::Mount && InLooseList(selected))
      SetPartColor(*selected, engine::Color::Blue());
    else
      RestorePartColors(*selected);
  }
  SetSelectedCarPart(part);
}

void CarConstructorCore::SelectPart(CarPart& part) {
  HandOverSelection(&part);
  SetPartColor(part, engine::Color::Green());
  SelectPartAction.Raise(&part);
  if (WorkshopUi* ui = WorkshopUi::Of(world())) ui->ShowShopPart(ParamsKeeper(), &part);
}

// A press on the part that is already selected: the hold begins when the rules allow the action.
void CarConstructorCore::PressSelectedPart(CarPart& part) {
  // RayCasting calls this only in Unmount or Mount mode, so the second branch always means Mount.
  bool allowed = CurrentMode(world()) == Mode::Unmount ? CheckOnUnmount(&part, true, false)
                                                            : CheckOnMount(&part, false);
  if (allowed) {
    ShowPressIndicator(hit ? hit->point : part.transform().position());
    StartRoutine(Wait(&part), "CarConstructorCore.Wait");
    return;
  }
  _pressStated = false;
  if (engine::Image* ring = PressIndicatorOf(world())) ring->gameObject().SetActive(false);
  StopAllRoutines();
  if (CurrentMode(world()) == Mode::Unmount) UnmountRefused.Raise(&part);
}

void CarConstructorCore::ShowPressIndicator(engine::Vector3 worldPoint) {
  engine::Image* ring = PressIndicatorOf(world());
  engine::Camera* main = engine::Camera::Main(world());
  if (!ring || !main) return;
  const engine::Input& in = world().input();
  // The ring is switched on before it is placed, so if the point cannot be projected it still
  // shows, at its previous position.
  ring->gameObject().SetActive(true);
  ring->fillAmount = 0;
  auto screen = main->WorldToScreenPoint(worldPoint, in.ScreenWidth(), in.ScreenHeight());
  auto* rect = ring->rectTransform();
  if (!screen || !rect) return;
  // Move the ring by the distance between where it is drawn and the touched point, whatever
  // its anchors are.
  engine::Vector2 moved = *screen - rect->ScreenRect().center();
  engine::Canvas* canvas = rect->RootCanvas();
  float scale = canvas ? canvas->ScaleFactor(in.ScreenWidth(), in.ScreenHeight()) : 1.0f;
  // The distance is in screen pixels but the anchored position is in canvas units: at a scale of
  // 2, 100 pixels become 50 units. A scale of zero leaves the ring where it is instead of dividing
  // by it.
  if (scale > 0) rect->anchoredPosition = rect->anchoredPosition + moved * (1.0f / scale);
}

engine::Routine CarConstructorCore::Wait(CarPart* carPart) {
  // Held by reference because the part may be destroyed during the wait; the raw pointer must not
  // be used after the co_await.
  engine::Ref<CarPart> held = carPart;
  _pressStated = true;
  co_await engine::WaitSeconds{_pressTimerLimit};
  CarPart* part = held.Get();
  if (!part) co_return;
  // The mode is read after the wait, since it may have changed during the hold. If it is now
  // neither Unmount nor Mount, the finished hold does nothing.
  const Mode mode = CurrentMode(world());
  if (mode == Mode::Unmount) {
    UnMountPart(part, true, true);
  } else if (mode == Mode::Mount && InLooseList(part)) {
    if (WorkshopUi* ui = WorkshopUi::Of(world())) ui->OpenStorageFor(part);
  }
}

}  // namespace wrenchly
