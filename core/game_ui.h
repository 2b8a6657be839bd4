#pragma once
// What the rules ask of the interface above them: the money labels, a screen, the popups they
// raise, the loading sign, the task list button and the screens of a game mode. The screen
// manager implements it; a world without an interface has none, and the requests are dropped.
#include <cstdint>

#include "core/game_mode.h"
#include "core/screen_type.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

class GameUi {
 public:
  static GameUi* Of(const engine::World& world);

  virtual ~GameUi() = default;
  // Writes the money into every gold label; every refresh schedules a save.
  virtual void UpdateGoldLabels() = 0;
  virtual void ShowScreen(ScreenType screenType) = 0;
  virtual engine::SceneObject* Loading() const = 0;
  virtual engine::SceneObject* LosePopup() const = 0;
  virtual engine::SceneObject* NoMoneyPopup() const = 0;
  virtual engine::SceneObject* NoParkingPlacePopupObject() const = 0;
  virtual engine::SceneObject* ParkingScreenObject() const = 0;
  virtual engine::SceneObject* AuctionScreen() const = 0;
  virtual engine::SceneObject* SellScreen() const = 0;
  virtual engine::SceneObject* StorageScreen() const = 0;
  // The ring that fills while the player holds a part.
  virtual engine::Image* PressIndicator() const = 0;
  virtual void ShowRepairComplete(int32_t reward) = 0;
  // The order's time ran out: the failure popup with the money charged for missing parts.
  virtual void ShowOrderFailed(int32_t charged) = 0;
  // A short burst of confetti over the screens; with its own fanfare unless the moment
  // already has a sound.
  virtual void Celebrate(bool withSound) = 0;
  // An auction car is whole again: the announcement that offers its sale.
  virtual void ShowAuctionCarRepaired() = 0;
  // A parking place was bought: the parking screen gets a card for it.
  virtual void AddParkingItem() = 0;
  virtual void SetTaskListButtonInteractable(bool on) = 0;
  // The screens and surroundings of a game mode, after the workshop has arranged the car.
  virtual void ArrangeForMode(GameMode mode) = 0;
  // Whether the workshop's own screen is the one the player sees (no board, list or popup over
  // it): the workshop's tools close otherwise.
  virtual bool WorkshopScreenOnTop() const = 0;
};

// Shows or hides a scene object that may be missing from the scene.
void SetShown(engine::SceneObject* object, bool shown);
bool IsShown(const engine::SceneObject* object);
// A button's way to a screen: ShowScreen on the world's interface, when there is one.
void ShowScreenIn(const engine::World& world, ScreenType screenType);
void SetTaskListButtonInteractable(const engine::World& world, bool on);

}  // namespace wrenchly
