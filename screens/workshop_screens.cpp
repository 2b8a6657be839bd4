/*
 * Runs the task list and the unmount screen, and arranges the screens for each game mode. The task
 * list shows the order of the parking place now in work: Init fills it, follows the order's timer
 * and ticks the complaints that FixedComplaints finds repaired, and OnDisable lets go of the
 * timer. The unmount screen's buttons only ask the game manager for another mode, and its Update
 * colours the tabs from the mode in force. ArrangeScreensForMode does the showing and hiding that
 * a mode calls for.
 */
#include "screens/workshop_screens.h"

#include <algorithm>
#include <string>


#include "core/game_manager.h"
#include "core/widgets.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "screens/symptom_lines.h"
#include "workshop/car_constructor_core.h"
#include "workshop/workshop_queue.h"

namespace wrenchly {
namespace {

void SwitchGameMode(const engine::World& world, GameMode mode) {
  if (auto* gm = GameManager::Instance(world)) gm->SwitchGameMode(mode);
}

}  // namespace

// Gives one flag per line of the place's breaking list, in the same order, so the flags can be
// matched to the displayed lines by index. Without a car the result is empty, which TickFixedLines
// reads as nothing fixed.
std::vector<bool> FixedComplaints(const ParkingPlace& place) {
  std::vector<bool> fixed;
  ParametersKeeper* car = place.CarForOrder();
  if (!car) return fixed;
  const std::vector<CarPart*> mounted = car->gameObject().GetComponentsInChildren<CarPart>(false);
  // Compares pointers, so it asks about this very part and not about one of the same kind.
  auto onCar = [&mounted](const CarPart* part) {
    return std::find(mounted.begin(), mounted.end(), part) != mounted.end();
  };
  for (const std::string& line : place.BreakingList()) {
    // A customer's complaint names its part's symptom; an auction car's line names the part.
    const CarPart* broken = nullptr;
    // The search goes on past a matching part that is still on the car and stops at one that is
    // off it. With two alike, the first mounted and the second removed, the second is chosen; with
    // both mounted the last match stays and the line counts as open.
    for (const auto& ref : place.BrokenParts())
      if (const CarPart* p = ref.Get(); p && (p->BreakingDescription() == line || p->showedname == line)) {
        broken = p;
        if (!onCar(p)) break;  // of two alike, the one taken off tells
      }
    // A complaint is fixed only when its broken part is off the car and a sound, real part of the
    // same kind is on it. Taking the part off is not enough, and neither is a broken or fake
    // replacement.
    bool done = false;
    if (broken && !onCar(broken))
      for (const CarPart* other : mounted)
        done = done || (other != broken && !other->IsFake() && !other->IsBroken() && SameFamilyKind(*other, *broken));
    fixed.push_back(done);
  }
  return fixed;
}

void TaskListScreen::Fields(engine::FieldList& f) {
  f("_carName", _carName);
  f("_carImage", _carImage);
  f("_breakingList", _breakingList);
  f("_closeButton", _closeButton);
  f("_repairButton", _repairButton);
  f("_curOrder", _curOrder);
  f("_simpleOrderContainer", _simpleOrderContainer);
  f("_ownerAvatar", _ownerAvatar);
  f("_sparePartsCost_1", _sparePartsCost_1);
  f("_worksCost_1", _worksCost_1);
  f("_repairStatus_1", _repairStatus_1);
  f("_cancelRepair", _cancelRepair);
  f("_parkButton1", _parkButton1);
  f("_orderTime", _orderTime);
  f("_auctionOrderContainer", _auctionOrderContainer);
  f("_carPrice", _carPrice);
  f("_sparePartsCost_2", _sparePartsCost_2);
  f("_totalCost_2", _totalCost_2);
  f("_repairStatus_2", _repairStatus_2);
  f("_sellButton", _sellButton);
  f("_parkButton", _parkButton);
  f("_popup", _popup);
  f("_yes", _yes);
  f("_no", _no);
  f("_nodes", _nodes);
  f("nodesInitialized", nodesInitialized);
}

void TaskListScreen::Awake() {
  if (auto* b = _closeButton.Get()) b->onClick.AddListener([this] { gameObject().SetActive(false); });
  // Both park buttons get the same handler, and either may be absent from the layout.
  for (auto* park : {_parkButton.Get(), _parkButton1.Get()})
    if (park)
      park->onClick.AddListener([this] {
        // Parked from the unmount or mount mode too, the car leaves a garage in its own mode:
        // the main screen's panel, the room shown, the body camera.
        SwitchGameMode(world(), GameMode::Garage);
        SetTaskListButtonInteractable(world(), false);
        GameManager* gm = GameManager::Instance(world());
        if (CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr) core->DeactiveateCars();
      });
  // Cancelling only opens the question; the place is cleared by the "yes" button alone.
  if (auto* b = _cancelRepair.Get()) b->onClick.AddListener([this] { SetShown(_popup.Get(), true); });
  if (auto* b = _yes.Get())
    b->onClick.AddListener([this] {
      SetShown(_popup.Get(), false);
      ParkingManager* manager = ParkingManager::Instance(world());
      // The slot in work is looked up at the press, not when the button is wired, because Awake
      // runs once while the place in work changes from order to order.
      if (ParkingPlace* place = manager ? manager->currentSlotInWork.Get() : nullptr) place->ClearPlace();
      SwitchGameMode(world(), GameMode::Garage);
      ShowScreenIn(world(), ScreenType::MainScreen);
    });
  if (auto* b = _no.Get()) b->onClick.AddListener([this] { SetShown(_popup.Get(), false); });
  if (auto* b = _sellButton.Get())
    b->onClick.AddListener([this] {
      ParkingManager* manager = ParkingManager::Instance(world());
      OpenSellScreen(world(), manager ? manager->currentSlotInWork.Get() : nullptr);
    });
}

// Shows the order of the place now in work. With no such place it returns before touching
// anything, so the list is neither opened nor changed.
void TaskListScreen::Init() {
  ParkingManager* manager = ParkingManager::Instance(world());
  ParkingPlace* place = manager ? manager->currentSlotInWork.Get() : nullptr;
  if (!place) return;
  // Selling is offered for a repaired car that is not already on sale.
  if (auto* b = _sellButton.Get()) b->interactable = place->Status() == OrderStatus::REPAIRED && !place->IsSelling();
  gameObject().SetActive(true);
  // Must come before _curOrder is replaced, while the old place is still known. Otherwise the
  // earlier order would go on writing its time into this label, and reopening the same order would
  // subscribe twice.
  if (ParkingPlace* previous = _curOrder.Get()) previous->TimerUpdate.Remove(this, &TaskListScreen::SetTimerLabel);
  _curOrder = place;
  ParametersKeeper* car = place->CarForOrder();
  SetLabel(_carName.Get(), car ? car->ShowedName : std::string());
  SetPicture(_carImage.Get(), car ? car->carSprite : std::string());
  SetShown(_simpleOrderContainer.Get(), !place->IsAuctionOrder());
  SetShown(_auctionOrderContainer.Get(), place->IsAuctionOrder());
  if (place->IsAuctionOrder()) {
    SetLabel(_sparePartsCost_2.Get(), std::to_string(place->SparePartsCost()));
  } else {
    place->TimerUpdate.Add(this, &TaskListScreen::SetTimerLabel);
    // Sets the label at once, so it does not show the last order's time until the next timer
    // update.
    SetTimerLabel(place->TimeProgress());
    GameManager* gm = GameManager::Instance(world());
    // An index outside the sprite list leaves the avatar picture as it was.
    if (gm && place->OwnerAvatarIndex() >= 0 &&
        place->OwnerAvatarIndex() < static_cast<int32_t>(gm->OwnerSprites().size()))
      SetPicture(_ownerAvatar.Get(), gm->OwnerSprites()[static_cast<size_t>(place->OwnerAvatarIndex())]);
    SetLabel(_sparePartsCost_1.Get(), std::to_string(place->SparePartsCost()));
    SetLabel(_worksCost_1.Get(), std::to_string(place->WorksCost()));
  }
  // An auction car's lines name its broken parts, in the player's language.
  std::vector<std::string> lines = place->BreakingList();
  if (place->IsAuctionOrder())
    for (std::string& line : lines) line = PartNameInLanguage(world(), line);
  FillSymptomLines(world(), _breakingList, lines);
  // Has to follow the fill, which resets the texts that the ticks are put in front of. The flags
  // are worked out from the place's own list, not from the translated copy, because the matching
  // compares the untranslated names.
  TickFixedLines(_breakingList, FixedComplaints(*place));
  // Raised last, so listeners find the list already filled.
  if (TaskListOPened.HasListeners()) TaskListOPened.Raise();
}

void TaskListScreen::SetTimerLabel(float time) {
  SetCountdown(_orderTime.Get(), MinutesSeconds(time), time);
}

// A closed list stops following the timer. Init subscribes again at the next opening.
void TaskListScreen::OnDisable() {
  if (ParkingPlace* place = _curOrder.Get()) place->TimerUpdate.Remove(this, &TaskListScreen::SetTimerLabel);
  HideSymptomLines(_breakingList);
}

void UnmountScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_unmountButton", _unmountButton);
  f("_mountButton", _mountButton);
  f("_showPartsButton", _showPartsButton);
  f("_showPartsOn", _showPartsOn);
  f("_mount", _mount);
  f("_unmount", _unmount);
  f("_showParts", _showParts);
  f("_activeColor", _activeColor);
  f("_inactiveColor", _inactiveColor);
  f("_taskListButton", _taskListButton);
  f("_inventoryButton", _inventoryButton);
  f("_clearWayButton", _clearWayButton);
  f("_putBackButton", _putBackButton);
}

void UnmountScreen::SwitchMode(GameMode mode) { SwitchGameMode(world(), mode); }

void UnmountScreen::Start() {
  if (auto* b = _backButton.Get()) b->onClick.AddListener([this] { SwitchMode(GameMode::Garage); });
  // This button and the mount button act as one switch: the visible one stands for the current
  // mode, and pressing it moves to the other. Each handler swaps the pair before asking for the
  // mode.
  if (auto* b = _unmountButton.Get())
    b->onClick.AddListener([this] {
      SetShownRef(_unmountButton.Get(), false);
      SetShownRef(_mountButton.Get(), true);
      SwitchMode(GameMode::Mount);
    });
  if (auto* b = _mountButton.Get())
    b->onClick.AddListener([this] {
      SetShownRef(_unmountButton.Get(), true);
      SetShownRef(_mountButton.Get(), false);
      SwitchMode(GameMode::Unmount);
    });
  if (auto* b = _showPartsButton.Get())
    b->onClick.AddListener([this] {
      GameManager* gm = GameManager::Instance(world());
      // The same button enters and leaves the details view, and leaving it leads to Unmount. The
      // mode is read from the game manager at each press, so a change made elsewhere is taken into
      // account.
      bool details = gm && gm->CurrentGameMode() == GameMode::ShowDetails;
      SwitchMode(details ? GameMode::Unmount : GameMode::ShowDetails);
    });
  // The mode bar's tabs do what the tool bar's buttons do, for a player who taps the tab.
  auto tab = [](engine::Text* caption) { return caption ? caption->GetComponent<engine::Button>() : nullptr; };
  if (auto* b = tab(_unmount.Get()))
    b->onClick.AddListener([this] {
      SetShownRef(_unmountButton.Get(), true);
      SetShownRef(_mountButton.Get(), false);
      SwitchMode(GameMode::Unmount);
    });
  if (auto* b = tab(_mount.Get()))
    b->onClick.AddListener([this] {
      SetShownRef(_unmountButton.Get(), false);
      SetShownRef(_mountButton.Get(), true);
      SwitchMode(GameMode::Mount);
    });
  if (auto* b = tab(_showParts.Get())) b->onClick.AddListener([this] { SwitchMode(GameMode::ShowDetails); });
  if (auto* b = _taskListButton.Get())
    b->onClick.AddListener([this] {
      if (auto* gui = GuiManager::Instance(world())) SetShown(gui->TaskList(), true);
    });
  if (auto* b = _inventoryButton.Get())
    b->onClick.AddListener([this] {
      if (auto* gui = GuiManager::Instance(world())) SetShown(gui->InventoryScreen(), true);
    });
  if (auto* b = _clearWayButton.Get())
    b->onClick.AddListener([this] {
      if (auto* queue = WorkshopQueue::Of(world())) queue->ClearTheWay();
    });
  if (auto* b = _putBackButton.Get())
    b->onClick.AddListener([this] {
      if (auto* queue = WorkshopQueue::Of(world())) queue->PutBack();
    });
}

// Asks the queue afresh on each call, since what can be cleared or put back changes with the work.
// Without a queue both buttons are hidden.
void UnmountScreen::ShowShortcuts() {
  WorkshopQueue* queue = WorkshopQueue::Of(world());
  SetShownRef(_clearWayButton.Get(), queue && queue->ClearWayOffer());
  SetShownRef(_putBackButton.Get(), queue && queue->CanPutBack());
}

void UnmountScreen::OnEnable() {
  // From the first frame the screen is back, not one later.
  ShowShortcuts();
  if (OnUnmountScreenOpened.HasListeners()) OnUnmountScreenOpened.Raise();
}

// Polls the mode every frame, so the tabs stay right whichever code changed it.
void UnmountScreen::Update() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  ShowShortcuts();
  GameMode mode = gm->CurrentGameMode();
  auto paint = [this](bool unmount, bool mount, bool details) {
    if (auto* t = _unmount.Get()) t->color = unmount ? _activeColor : _inactiveColor;
    if (auto* t = _mount.Get()) t->color = mount ? _activeColor : _inactiveColor;
    if (auto* t = _showParts.Get()) t->color = details ? _activeColor : _inactiveColor;
  };
  switch (mode) {
    // Garage leaves the tab colours as they were.
    case GameMode::Garage: return;
    case GameMode::Unmount: paint(true, false, false); return;
    case GameMode::Mount: paint(false, true, false); return;
    case GameMode::ShowDetails: paint(false, false, true); return;
  }
  // Every named mode returns above, so only a value outside the enumeration gets here.
  throw engine::ArgumentOutOfRange("mode", static_cast<int32_t>(mode));
}

// Matches the screens to the given mode without changing the mode itself. Without a screen manager
// it does nothing.
void ArrangeScreensForMode(const engine::World& world, GameMode mode) {
  GuiManager* gui = GuiManager::Instance(world);
  if (!gui) return;
  UnmountScreen* unmount = gui->UnmountScreen() ? gui->UnmountScreen()->GetComponent<UnmountScreen>() : nullptr;
  // Does nothing when the manager's unmount screen is missing or lacks its component, so the cases
  // below can call it freely.
  auto hint = [unmount](bool shown) {
    if (unmount) SetShownRef(unmount->ShowPartsOn(), shown);
  };
  auto surroundings = [gui](bool shown) {
    for (const auto& ref : gui->Enviropment()) SetShown(ref.Get(), shown);
  };
  switch (mode) {
    case GameMode::Garage:
      gui->ShowScreen(ScreenType::MainScreen);
      SetShown(gui->UnmountCanvas(), false);
      if (unmount) {
        // Puts the switch back to its unmount side, so it agrees with the Unmount mode when work
        // on a car starts again.
        SetShownRef(unmount->MountButton(), false);
        SetShownRef(unmount->UnmountButton(), true);
      }
      hint(false);
      surroundings(true);
      return;
    case GameMode::Unmount:
      gui->ShowScreen(ScreenType::UnmountScreen);
      SetShown(gui->UnmountCanvas(), true);
      hint(false);
      surroundings(false);
      return;
    // The canvas and the room are not touched here, so they stay as the previous mode left them:
    // coming from Unmount, the canvas is still shown and the room still hidden.
    case GameMode::Mount:
      gui->ShowScreen(ScreenType::UnmountScreen);
      hint(false);
      return;
    // Only the hint is added; the screen, the canvas and the room keep their state.
    case GameMode::ShowDetails: hint(true); return;
  }
}

}  // namespace wrenchly
