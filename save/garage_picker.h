#pragma once
// The garage picker: the player's three save slots as cards (money, parking places bought, when
// it was last played; "New garage" for an empty slot, a warning for a damaged one). A card plays
// its garage or, after a confirmation, starts it afresh with the old save kept as the backup.
// Before the game it is the first thing a player with more than one garage sees; in the game the
// main screen's Garages button opens it over the workshop.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "save/save_slots.h"
#include "screens/garage_choice.h"

namespace wrenchly {

class GaragePicker : public engine::Component, public GarageChoice {
  WRENCHLY_COMPONENT(GaragePicker)
 public:
  void Fields(engine::FieldList& f) override {
    f("_inGame", _inGame);
    f("_picker", _picker);
    f("_confirm", _confirm);
  }
  void Start() override;

  void OpenGaragePicker() override;
  void StartPlayedGarageAfresh() override { StartCurrentSlotAfresh(); }
  // Reads the slots again and writes their cards.
  void Refresh();
  // The slot whose start afresh waits for the confirmation; 0 when none.
  int AskedSlot() const { return _askedSlot; }

 private:
  void Play(int slot);
  void AskStartAfresh(int slot);
  void StartAfresh();
  // False when the garage in play has changes that cannot be written.
  bool LeaveGarageSaved();
  engine::Transform* Card(int slot) const;
  SlotSummary InPlaySummary() const;

  bool _inGame = false;  // a game runs behind it: the current garage's card returns to it
  engine::Ref<engine::SceneObject> _picker, _confirm;
  int _askedSlot = 0;
};

// The picker's own canvas, over everything else. `inGame`: hidden until the main screen asks,
// pausing the game while shown; otherwise shown at once, with no game behind it.
void BuildGaragePicker(engine::World& world, bool inGame);

}  // namespace wrenchly
