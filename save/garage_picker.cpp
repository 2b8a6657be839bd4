/*
 * Builds the picker's widget tree, fills its cards from the save slots and turns button clicks
 * into closing the picker or requesting a run. BuildGaragePicker loads the tree, Start wires the
 * buttons, and Refresh rewrites the cards each time OpenGaragePicker is called. Widgets are found
 * by the names SlotCard and PickerTree give them, so a renamed widget needs its lookups changed
 * too. Starting afresh takes two steps that share _askedSlot: AskStartAfresh sets it and
 * StartAfresh consumes it. Before a run in another slot is requested, LeaveGarageSaved can refuse
 * and keep the player where they are.
 */
#include "save/garage_picker.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/widgets.h"
#include "engine/core/state_dump.h"
#include "engine/scene/tree_loader.h"
#include "localization/localization_service.h"
#include "localization/ui_localization.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "save/save_data_container.h"
#include "screens/layout_kit.h"
#include "screens/popup_panel.h"

namespace wrenchly {
namespace {

using namespace layout;

constexpr const char* kRoot = "Garages";
// From one card's centre to the next. The cards are 350 wide, so 370 leaves a gap of 20.
constexpr float kCardSpacing = 370;

// The one spelling of a card's object name: SlotCard creates the card under it, and Card and
// DumpCards look it up by it.
std::string CardName(int slot) { return "Slot" + std::to_string(slot); }

// Status covers the same area as the money and places rows. That works because Refresh shows
// either Status or those rows, depending on whether the slot holds a readable save.
Json SlotCard(int slot) {
  // Slot 2 is the centre: slots 1, 2 and 3 get x = -370, 0 and 370. A fourth would land at 740,
  // outside the 1160 wide popup.
  const float x = kCardSpacing * static_cast<float>(slot - 2);
  return Node(CardName(slot), {Rect(x, -24, 350, 430), Fill(color::kCard, 10, color::kBorder)},
              {Label("Name", Rect(0, 180, 310, 40), "", 26, color::kText, "MiddleCenter", true),
               Label("InPlay", Rect(0, 146, 310, 26), "", 16, color::kPositive, "MiddleCenter", true, "GarageInPlay"),
               Label("Status", Rect(0, 40, 310, 120), "", 22, color::kTextDim, "MiddleCenter", true),
               Label("MoneyCaption", Rect(0, 108, 310, 24), "", 16, color::kTextDim, "MiddleCenter", false,
                     "GarageMoney"),
               Label("Money", Rect(0, 80, 310, 30), "", 22, color::kAccent, "MiddleCenter", true),
               Label("PlacesCaption", Rect(0, 44, 310, 24), "", 16, color::kTextDim, "MiddleCenter", false,
                     "GaragePlaces"),
               Label("Places", Rect(0, 16, 310, 30), "", 22, color::kText, "MiddleCenter", true),
               Label("LastPlayedCaption", Rect(0, -20, 310, 24), "", 16, color::kTextDim, "MiddleCenter", false,
                     "GarageLastPlayed"),
               Label("LastPlayed", Rect(0, -48, 310, 30), "", 20, color::kText, "MiddleCenter", false),
               Button("PlayButton", Rect(0, -118, 300, 56), "GaragePlay"),
               Button("AfreshButton", Rect(0, -182, 300, 56), "GarageStartAfresh", false)});
}

// Both popups carry a PopupPanel only when a game runs behind them. The root's component refers to
// them by name, so those strings must match the names given to the two Popup calls.
Json PickerTree(bool inGame) {
  Json pause = inGame ? Json::array({Component("PopupPanel")}) : Json::array();
  // The cards are listed by hand, while the loops in Start, Refresh and DumpCards run from
  // kFirstSlot to kSlotCount. A change in the number of slots has to be made here as well.
  Json cards = Json::array({SlotCard(1), SlotCard(2), SlotCard(3)});
  cards.push_back(Button("CloseButton", Rect(540, 246, 56, 56), "Close", false, 22));
  Json picker = Popup("GaragePicker", 1160, 580, "Garages", pause, cards);
  Json confirm = Popup("StartAfreshPopup", 720, 340, "StartAfreshTitle", pause,
                       {Label("Text", Rect(0, 20, 640, 130), "", 20, color::kText, "MiddleCenter"),
                        Button("YesButton", Rect(-160, -106, 280, 60), "GarageStartAfresh"),
                        Button("NoButton", Rect(160, -106, 280, 60), "GarageKeep", false)});
  // Over every screen of the game, and taking the pointer first.
  return Node(kRoot,
              {Component("Canvas", {{"sortingOrder", 10}}), Component("RectTransform"),
               Component("GaragePicker", {{"_inGame", inGame},
                                          {"_picker", "GaragePicker"},
                                          {"_confirm", "StartAfreshPopup"}})},
              {picker, confirm});
}

// Gives null when the card, the child or its Text is missing, so callers can pass the result of
// Card unchecked. The path may go deeper than one level, as in "PlayButton/Caption".
engine::Text* LabelAt(engine::Transform* card, std::string_view path) {
  engine::Transform* t = card ? card->Find(path) : nullptr;
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonAt(engine::Transform* card, std::string_view path) {
  engine::Transform* t = card ? card->Find(path) : nullptr;
  return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

// A missing card or child is skipped silently.
void Show(engine::Transform* card, std::string_view path, bool shown) {
  if (engine::Transform* t = card ? card->Find(path) : nullptr) t->gameObject().SetActive(shown);
}

std::string Words(engine::World& world, const std::string& key) {
  return LocalizationService::Instance(world).GetTextByKey(key);
}

// Replaces only the first "{0}": "Garage {0}" with 2 becomes "Garage 2". A text without the mark
// comes back unchanged.
std::string WithNumber(std::string text, int number) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

// Reports what the player can read at this moment. Without a picker the result has both flags
// false and no cards. Labels that are not active in the hierarchy are left out, so a hidden picker
// gives empty card objects.
nlohmann::json DumpCards(engine::World& world) {
  nlohmann::json out = {{"shown", false}, {"confirm", false}, {"cards", nlohmann::json::array()}};
  GaragePicker* picker = world.FindFirst<GaragePicker>(true);
  if (!picker) return out;
  engine::Transform* root = &picker->transform();
  out["shown"] = IsShown(&root->Find("GaragePicker")->gameObject());
  out["confirm"] = IsShown(&root->Find("StartAfreshPopup")->gameObject());
  for (int slot = kFirstSlot; slot <= kSlotCount; ++slot) {
    engine::Transform* card = root->Find("GaragePicker/" + CardName(slot));
    nlohmann::json labels = nlohmann::json::object();
    for (const char* name : {"Name", "InPlay", "Status", "Money", "Places", "LastPlayed", "PlayButton/Caption",
                             "AfreshButton/Caption"})
      if (engine::Text* label = LabelAt(card, name); label && label->gameObject().activeInHierarchy())
        labels[name] = label->text;
    // Pushed even when no label was found, so a card's position in the array is always its slot
    // minus kFirstSlot.
    out["cards"].push_back(labels);
  }
  return out;
}

}  // namespace

void GaragePicker::Start() {
  for (int slot = kFirstSlot; slot <= kSlotCount; ++slot) {
    // The slot is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    if (auto* b = ButtonAt(Card(slot), "PlayButton")) b->onClick.AddListener([this, slot] { Play(slot); });
    if (auto* b = ButtonAt(Card(slot), "AfreshButton")) b->onClick.AddListener([this, slot] { AskStartAfresh(slot); });
  }
  engine::Transform* picker = _picker.Get() ? &_picker.Get()->transform() : nullptr;
  engine::Transform* confirm = _confirm.Get() ? &_confirm.Get()->transform() : nullptr;
  if (auto* b = ButtonAt(picker, "CloseButton")) b->onClick.AddListener([this] { SetShown(_picker.Get(), false); });
  if (auto* b = ButtonAt(confirm, "YesButton")) b->onClick.AddListener([this] { StartAfresh(); });
  if (auto* b = ButtonAt(confirm, "NoButton"))
    b->onClick.AddListener([this] {
      // Forgets the slot along with the question, so AskedSlot reports 0 again.
      _askedSlot = 0;
      SetShown(_confirm.Get(), false);
    });
  // With no game behind it there is nothing to close it to.
  Show(picker, "CloseButton", _inGame);
  // Before a game nobody else asks for the picker, so it opens itself; in a game it waits for
  // OpenGaragePicker.
  if (!_inGame) OpenGaragePicker();
}

void GaragePicker::OpenGaragePicker() {
  // Filled before it is shown, so the cards of an earlier opening are never seen.
  Refresh();
  SetShown(_picker.Get(), true);
}

// Null when the picker reference is empty or has no such card; LabelAt, ButtonAt and Show all
// accept that.
engine::Transform* GaragePicker::Card(int slot) const {
  engine::SceneObject* picker = _picker.Get();
  return picker ? picker->transform().Find(CardName(slot)) : nullptr;
}

void GaragePicker::Refresh() {
  engine::World& w = world();
  for (int slot = kFirstSlot; slot <= kSlotCount; ++slot) {
    engine::Transform* card = Card(slot);
    // Without a running game the current slot counts as an ordinary one and is described from its
    // file alone.
    const bool inPlay = _inGame && slot == CurrentSlot();
    const SlotSummary summary = inPlay ? InPlaySummary() : ReadSlotSummary(slot);
    const bool saved = summary.state == SlotSummary::State::Saved;
    SetLabel(LabelAt(card, "Name"), WithNumber(Words(w, "GarageNumber"), slot));
    Show(card, "InPlay", inPlay);
    // Shows the last-played pair together with the rest; the loop at the end hides it again when
    // there is no time to show, so that loop has to stay after this one.
    for (const char* name : {"MoneyCaption", "Money", "PlacesCaption", "Places", "LastPlayedCaption", "LastPlayed"})
      Show(card, name, saved);
    Show(card, "Status", !saved);
    if (engine::Text* status = LabelAt(card, "Status")) {
      // Status is visible for both empty and damaged slots; only the damaged one gets the warning
      // text and colour.
      const bool damaged = summary.state == SlotSummary::State::Damaged;
      status->text = Words(w, damaged ? "GarageDamaged" : "NewGarage");
      status->color = engine::Color::FromHex(damaged ? color::kNegative : color::kTextDim);
    }
    SetLabel(LabelAt(card, "Money"), std::to_string(summary.money));
    SetLabel(LabelAt(card, "Places"), std::to_string(summary.places));
    SetLabel(LabelAt(card, "LastPlayed"), summary.lastPlayed);
    // Sets the key instead of the text, leaving the words to UILocalization. The slot in play is
    // tested first; saved and damaged slots both end up with GaragePlay.
    if (engine::Text* caption = LabelAt(card, "PlayButton/Caption"))
      if (auto* words = caption->gameObject().GetComponent<UILocalization>())
        words->SetKey(inPlay ? "GarageContinue" : summary.state == SlotSummary::State::Empty ? "GarageStart" : "GaragePlay");
    // An empty slot has nothing to start afresh from.
    Show(card, "AfreshButton", summary.state != SlotSummary::State::Empty);
    // A garage in play that has not been written yet has no time to show.
    for (const char* name : {"LastPlayedCaption", "LastPlayed"}) Show(card, name, saved && !summary.lastPlayed.empty());
  }
}

SlotSummary GaragePicker::InPlaySummary() const {
  // The garage in play as it is now, changes not yet saved included.
  SlotSummary summary = ReadSlotSummary(CurrentSlot());
  // Forced, because the file may be absent or damaged while the garage itself is being played. Of
  // the values shown on the card, only lastPlayed still comes from the file.
  summary.state = SlotSummary::State::Saved;
  summary.money = StaticData::Gold();
  // Drops the file's count before the live one is added: 2 in the file and 3 bought now would
  // otherwise show 5.
  summary.places = 0;
  if (auto* parking = ParkingManager::Instance(world()))
    for (const ParkingPlace* place : parking->ParkingSlots()) summary.places += place->Bought() ? 1 : 0;
  return summary;
}

// Picking the garage already in play only closes the picker: nothing is written and no run is
// requested. For another slot a failed save ends the call with the picker still open.
void GaragePicker::Play(int slot) {
  if (_inGame && slot == CurrentSlot()) {
    SetShown(_picker.Get(), false);
    return;
  }
  if (!LeaveGarageSaved()) return;
  engine::Log::Debugf("The player picks garage {} ({})", slot, SlotFileName(slot));
  RequestRun({slot, false});
}

// True also when there is nothing to write: no game behind the picker, no unsaved changes, or no
// save controller. Only a failed Save gives false.
bool GaragePicker::LeaveGarageSaved() {
  GameManager* gm = _inGame ? GameManager::Instance(world()) : nullptr;
  SaveDataContainer* save = SaveDataContainer::Instance(world());
  if (!gm || !gm->DataDirty() || !save) return true;
  // The garage being left is written first, so its last minutes are not lost; when it cannot
  // be, the player stays in it rather than lose them.
  if (save->Save()) return true;
  engine::Log::Error("The garage in play cannot be saved; it stays in play");
  return false;
}

// Changes nothing in the slot; it only remembers it until Yes or No is clicked. Asking again
// replaces the remembered slot.
void GaragePicker::AskStartAfresh(int slot) {
  _askedSlot = slot;
  if (engine::SceneObject* confirm = _confirm.Get()) {
    SetLabel(LabelAt(&confirm->transform(), "Text"), WithNumber(Words(world(), "StartAfreshText"), slot));
    confirm->SetActive(true);
  }
}

void GaragePicker::StartAfresh() {
  // Takes the slot and clears it in one step, so one confirmation cannot start a garage afresh
  // twice.
  const int slot = std::exchange(_askedSlot, 0);
  SetShown(_confirm.Get(), false);
  if (!IsSlot(slot)) return;
  engine::Log::Debugf("The player starts garage {} ({}) afresh", slot, SlotFileName(slot));
  // LeaveGarageSaved is not called on this path, since the garage in play is the very one being
  // replaced. Below, another slot is replaced and the garage in play must be kept.
  if (_inGame && slot == CurrentSlot()) {
    StartCurrentSlotAfresh();
    return;
  }
  if (!LeaveGarageSaved()) return;
  RequestRun({slot, true});
}

// The tree names its components by string, so their C++ types are touched before it is loaded.
void BuildGaragePicker(engine::World& world, bool inGame) {
  (void)engine::ComponentType::Of<GaragePicker>();
  (void)engine::ComponentType::Of<PopupPanel>();
  (void)engine::ComponentType::Of<UILocalization>();
  engine::LoadTree(world, PickerTree(inGame), nullptr, "garages");
  // Before the game the garage at dusk stands behind the picker, seen from where the game's
  // camera starts.
  if (!inGame)
    engine::LoadTree(world,
                     {{"name", "PickerCamera"}, {"tag", "MainCamera"}, {"position", {1.97, 1.0, 3.41}},
                      {"rotation", {10, -150, 0}}, {"components", Json::array({Component("Camera", {{"fieldOfView", 55}})})}},
                     nullptr, "garages");
  // Neither dump holds on to the picker: DumpCards looks it up on each call, so it can outlive the
  // scene.
  engine::StateDump::Register("slot", [](engine::World&) { return nlohmann::json(CurrentSlot()); });
  engine::StateDump::Register("garages", DumpCards);
}

}  // namespace wrenchly
