#pragma once
// The guided first-play tutorial: one script of 49 steps, run as a single routine, that shows
// one slide at a time (a dimmed overlay with a text card and a ring on what to press) and waits
// for the player to do what the slide asks. Where the player has to press a real element under
// the overlay, the script puts a copy of it into the slide (tutorial_copies.h). While the
// tutorial runs, the orders and auctions follow its fixed course; when it ends or is skipped,
// that course ends too.
#include <functional>
#include <string>
#include <vector>

#include "core/tutorial_progress.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

class CarPart;
class ParkingPlace;

class TutorialManager1 : public engine::Component, public TutorialProgress {
  WRENCHLY_COMPONENT(TutorialManager1)
 public:
  static constexpr int kStepCount = 49;
  static constexpr int kSlideCount = 38;

  static TutorialManager1* Instance(const engine::World& world);
  // True when the scene has a tutorial and it runs in this run.
  static bool Running(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  void Start() override;

  // The tutorial's script, run as a routine of the game manager.
  engine::Routine Init() override;

  bool IsStarted() const override { return TutorStarted; }
  bool IsTutorCarCreated() const override { return TutorCarCreated; }
  void NoteTutorCarCreated() override { TutorCarCreated = true; }
  void NoteCarSpawned() override { _carSpawned = true; }

  // Hides every slide, then shows the current one.
  void ShowSlide();
  void CloseCurrentSlide();
  // Shows the one-line hint of a step the player does in the game itself (no slide); empty
  // hides it. The hint takes no touches.
  void ShowHint(const std::string& key);

  // "Skip tutorial": asks first; Yes ends the tutorial and its fixed course for good.
  void AskSkip();
  void Skip();

  // --- hooks: each only sets its flag ---
  void OnDetailsOpened() { _detailPopupOpened = true; }
  void OnPartUnmounted(CarPart* carPart);
  void OnPartSelected(CarPart* carPart);
  void OnPartMounted(CarPart* carPart);
  void OnStorageOpen() { _storageScreenOpened = true; }
  void OnWin(ParkingPlace*) { _win = true; }
  void OnParkingOpened() { _parkingButtonPressed = true; }
  void OnAuctionOpened() { _auctionOpened = true; }
  void OnUnmountScreenOpened() { _unmountScreenOpened = true; }
  void OnCarRepaired() { _carRepaired = true; }
  void OnTaskListOpened() { _taskListOpened = true; }
  void OnCarSold() { _carSold = true; }

  // --- what the state dump shows ---
  bool ScriptRunning() const { return _scriptRunning; }
  int Step() const { return _step; }
  // The shown slide's index, or -1 when none is shown.
  int ShownSlide() const;
  const std::string& WaitingFor() const { return _waitingFor; }
  bool Skipped() const { return _skipped; }
  const std::vector<engine::Ref<engine::SceneObject>>& Slides() const { return _slides; }
  // Runs the tutorial's fixed course without showing its script: the tests of the other screens
  // press what they test in a new game.
  void SetScriptShown(bool shown) { _scriptShown = shown; }

  bool TutorStarted = false;
  bool TutorCarCreated = false;
  std::vector<engine::Ref<engine::SceneObject>> _slides;
  bool _carSpawned = false, _okSlide15 = false, _win = false;

 private:
  friend class TutorialScript;
  // Starts the wait of the step: `flag` is the name the dump shows.
  engine::WaitUntil Wait(const char* flag, std::function<bool()> done);
  // Adds to `button` a click handler that sets `flag`.
  void SetOnClick(engine::Button* button, bool& flag);
  void EndTutorial();

  int _currentSlide = 0;
  bool _orderButtonPressed = false, _okSlide2 = false, _simpleOrderButtonPressed = false, _okSlide4 = false,
       _repairButtonPressed = false, _okSlide7 = false, _fakeShowDetailsButtonPressed = false,
       _fakeShowDetailsButtonPressed2 = false, _okSlide9 = false, _okSlide9_1Pressed = false, _wheelUnmounted = false,
       _caliperUnmounted = false, _okSlide10 = false, _diskSelected = false, _detailBuyed = false, _okSlide12 = false,
       _okSlide13_1Pressed = false, _diskUnmounted = false, _diskMounted = false, _fakeMountButtonPressed = false,
       _fakeStorageButtonPressed = false;
  engine::Ref<engine::Button> _fakeOrderButton, _okSlide2Button, _okSlide4Button, _okSlid7Button,
      _fakeTaslListButton, _fakeShowDetailsButton, _fakeShowDetailsButton2, _okSlide9Button, _okSlide9_1Button,
      _okSlide10Button, _okSlide12Button, _fakeMountButton, _okSlide13_1Button, _fakeDetailButton, _okSlide15Button;
  engine::Ref<engine::SceneObject> _baseSimpleOrderButton, _baseOrderDetailObject, _baseShopObject;
  bool _parkingButtonPressed = false, _buyParkingPlaceButtonPressed = false, _backButtonPressed = false,
       _auctionButtonPressed = false, _ok20ButtonPressed = false, _ok21ButtonPressed = false,
       _ok22ButtonPressed = false, _bidButtonPressed = false, _ok24ButtonPressed = false,
       _parkingPlaceButtonPressed = false, _ok26ButtonPressed = false, _ok27ButtonPressed = false,
       _taskListButtonPressed = false, _taskListButton2Pressed = false, _sellButtonPressed = false,
       _ok30ButtonPressed = false, _ok31ButtonPressed = false, _ok32ButtonPressed = false, _ok33ButtonPressed = false,
       _ok34ButtonPressed = false, _ok35ButtonPressed = false, _auctionOpened = false, _parkingOpened = false,
       _unmountScreenOpened = false, _carRepaired = false, _taskListOpened = false, _carSold = false,
       _storageScreenOpened = false;
  engine::Ref<engine::Button> _fakeParkingButton, _backButton, _auctionButton, _ok20Button, _ok21Button, _ok22Button,
      _bidButton, _ok24Button, _ok26Button, _ok27Button, _ok28Button, _taskListButton2, _sellButton, _ok30Button,
      _ok31Button, _ok32Button, _ok33Button, _ok34Button, _ok35Button;
  engine::Ref<engine::SceneObject> _baseBuyParkingPlaceButton, _baseAuctionItem, _baseParkingPlaceButton;
  bool _detailPopupOpened = false;

  // The hint strip, the skip button's confirmation and its two answers.
  engine::Ref<engine::Text> _hintLabel;
  engine::Ref<engine::SceneObject> _hint, _skipConfirm;
  engine::Ref<engine::Button> _skipYes, _skipNo;
  std::vector<engine::Ref<engine::Button>> _skipButtons;

  // The copies the script keeps for its whole run.
  engine::Ref<engine::SceneObject> _orderDetailsCopy, _auctionItemCopy;

  bool _scriptShown = true;
  bool _scriptRunning = false;
  bool _skipped = false;
  int _step = -1;
  std::string _waitingFor;
  std::function<bool()> _stepDone;
};

}  // namespace wrenchly
