/*
 * Holds the tutorial's shared state and the operations on it: which slide is up, the hint, the
 * skip question and the flags for what the player has done. Slides are switched by index through
 * _currentSlide. Part events and watched buttons do no more than raise flags. A confirmed skip
 * clears the screen and goes through EndTutorial, which turns the fixed course off before it deals
 * new orders.
 */
#include "tutorial/tutorial_manager1.h"

#include "car/car_part.h"
#include "core/game_manager.h"
#include "core/scene_singleton.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "localization/localization_service.h"
#include "orders/order.h"
#include "orders/orders_manager.h"

namespace wrenchly {

TutorialManager1* TutorialManager1::Instance(const engine::World& world) {
  return SceneSingleton<TutorialManager1>(world);
}

// Tells whether the fixed course is on, which is a separate flag from _scriptRunning. A world
// without a manager counts as not running.
bool TutorialManager1::Running(const engine::World& world) {
  auto* tutor = Instance(world);
  return tutor && tutor->TutorStarted;
}

// The strings are the keys by which content links objects to the fields, so a key has to be
// changed together with the content that uses it.
void TutorialManager1::Fields(engine::FieldList& f) {
  f("TutorStarted", TutorStarted);
  f("TutorCarCreated", TutorCarCreated);
  f("_slides", _slides);
  f("_carSpawned", _carSpawned);
  f("_okSlide15", _okSlide15);
  f("_win", _win);
  f("_fakeOrderButton", _fakeOrderButton);
  f("_okSlide2Button", _okSlide2Button);
  f("_baseSimpleOrderButton", _baseSimpleOrderButton);
  f("_okSlide4Button", _okSlide4Button);
  f("_baseOrderDetailObject", _baseOrderDetailObject);
  f("_okSlid7Button", _okSlid7Button);
  f("_fakeTaslListButton", _fakeTaslListButton);
  f("_fakeShowDetailsButton", _fakeShowDetailsButton);
  f("_fakeShowDetailsButton2", _fakeShowDetailsButton2);
  f("_okSlide9Button", _okSlide9Button);
  f("_okSlide9_1Button", _okSlide9_1Button);
  f("_okSlide10Button", _okSlide10Button);
  f("_baseShopObject", _baseShopObject);
  f("_okSlide12Button", _okSlide12Button);
  f("_fakeMountButton", _fakeMountButton);
  f("_okSlide13_1Button", _okSlide13_1Button);
  f("_fakeDetailButton", _fakeDetailButton);
  f("_okSlide15Button", _okSlide15Button);
  f("_fakeParkingButton", _fakeParkingButton);
  f("_baseBuyParkingPlaceButton", _baseBuyParkingPlaceButton);
  f("_backButton", _backButton);
  f("_auctionButton", _auctionButton);
  f("_ok20Button", _ok20Button);
  f("_ok21Button", _ok21Button);
  f("_baseAuctionItem", _baseAuctionItem);
  f("_ok22Button", _ok22Button);
  f("_bidButton", _bidButton);
  f("_ok24Button", _ok24Button);
  f("_baseParkingPlaceButton", _baseParkingPlaceButton);
  f("_ok26Button", _ok26Button);
  f("_ok27Button", _ok27Button);
  f("_ok28Button", _ok28Button);
  f("_taskListButton2", _taskListButton2);
  f("_sellButton", _sellButton);
  f("_ok30Button", _ok30Button);
  f("_ok31Button", _ok31Button);
  f("_ok32Button", _ok32Button);
  f("_ok33Button", _ok33Button);
  f("_ok34Button", _ok34Button);
  f("_ok35Button", _ok35Button);
  f("_hint", _hint);
  f("_hintLabel", _hintLabel);
  f("_skipConfirm", _skipConfirm);
  f("_skipYes", _skipYes);
  f("_skipNo", _skipNo);
  f("_skipButtons", _skipButtons);
}

void TutorialManager1::Start() {
  // All the skip buttons open the same question; nothing is skipped until the yes button is
  // pressed.
  for (auto& skip : _skipButtons)
    if (engine::Button* b = skip.Get()) b->onClick.AddListener([this] { AskSkip(); });
  if (engine::Button* yes = _skipYes.Get()) yes->onClick.AddListener([this] { Skip(); });
  if (engine::Button* no = _skipNo.Get())
    no->onClick.AddListener([this] {
      if (engine::SceneObject* confirm = _skipConfirm.Get()) confirm->SetActive(false);
    });
}

// Hides all slides and the hint before it checks the index, so a bad index leaves the screen
// without a slide and not with the previous one. An entry whose object is unset is reported like
// an index out of range.
void TutorialManager1::ShowSlide() {
  engine::Log::Debugf("ShowSlide {}", _currentSlide);
  for (auto& slide : _slides)
    if (engine::SceneObject* s = slide.Get()) s->SetActive(false);
  ShowHint("");
  if (_currentSlide < 0 || _currentSlide >= static_cast<int>(_slides.size()) || !_slides[_currentSlide]) {
    engine::Log::Errorf("The tutorial has no slide {}", _currentSlide);
    return;
  }
  _slides[_currentSlide]->SetActive(true);
}

// Hides the slide but keeps _currentSlide, so that index alone doesn't tell whether a slide is on
// screen; ShownSlide does.
void TutorialManager1::CloseCurrentSlide() {
  if (_currentSlide >= 0 && _currentSlide < static_cast<int>(_slides.size()))
    if (engine::SceneObject* s = _slides[_currentSlide].Get()) s->SetActive(false);
}

// Goes by the slides' own active flags and returns the first one set, or -1. A slide counts even
// while a parent is hidden.
int TutorialManager1::ShownSlide() const {
  for (size_t i = 0; i < _slides.size(); ++i)
    if (const engine::SceneObject* s = _slides[i].Get(); s && s->activeSelf()) return static_cast<int>(i);
  return -1;
}

// Takes a localization key, not the text itself. An empty key hides the hint and leaves the
// label's old text in place, unseen.
void TutorialManager1::ShowHint(const std::string& key) {
  engine::SceneObject* hint = _hint.Get();
  if (!hint) return;
  hint->SetActive(!key.empty());
  if (engine::Text* label = _hintLabel.Get(); label && !key.empty())
    label->text = LocalizationService::Instance(world()).GetTextByKey(key);
}

void TutorialManager1::AskSkip() {
  if (engine::SceneObject* confirm = _skipConfirm.Get()) confirm->SetActive(true);
}

void TutorialManager1::Skip() {
  // A second yes must not end the tutorial again, as that would deal the simple orders anew.
  if (_skipped) return;
  engine::Log::Debugf("Tutorial skipped at step {}", _step);
  _skipped = true;
  if (engine::SceneObject* confirm = _skipConfirm.Get()) confirm->SetActive(false);
  // Clears every slide and not just the current one, so none is left up whatever the index says.
  for (auto& slide : _slides)
    if (engine::SceneObject* s = slide.Get()) s->SetActive(false);
  EndTutorial();
}

void TutorialManager1::EndTutorial() {
  // The fixed course (the tutor's order and auction) ends with the tutorial: nothing else
  // would clear it, and every later Simple order and auction of the run would be rigged.
  TutorStarted = false;
  // The simple orders on the board were all dealt under that course (the tutor's disk): they are
  // dealt afresh, so the next one the player takes is a customer's own.
  if (OrdersManager* board = OrdersManager::Instance(world())) {
    // Each simple order is dealt again in its own Order object, so the board keeps its entries;
    // orders of other difficulties stay as they are.
    for (Order* order : board->Orders())
      if (order && order->OrderDifficulty() == OrderType::Simple) board->CreateOrder(order);
    engine::Log::Debug("The tutorial's course has ended: simple orders dealt afresh");
    // The board has just changed, so the game data is marked as needing a save.
    if (GameManager* game = GameManager::Instance(world())) game->SetDataDirty();
  }
  // Reached with or without a board, so the script's state and the hint are cleared either way.
  _scriptRunning = false;
  _waitingFor.clear();
  ShowHint("");
}

// Raises the flags for the brake job; nothing here lowers them. The wheel and the caliper count
// only at the front left, in whatever condition. The disk counts at any corner but only when
// broken: a broken rear disk raises its flag, an intact front left one does not.
void TutorialManager1::OnPartUnmounted(CarPart* carPart) {
  if (!carPart || carPart->parttype != CarPart::PartType::SuspensionPart) return;
  using Kind = CarPart::SuspensionPartType;
  const bool frontLeft = carPart->location == CarPart::Location::FrontLeft;
  if (carPart->suspensionparttype == Kind::Wheel && frontLeft) _wheelUnmounted = true;
  if (carPart->suspensionparttype == Kind::Caliper && frontLeft) _caliperUnmounted = true;
  if (carPart->suspensionparttype == Kind::BrakeDisk && carPart->IsBroken()) _diskUnmounted = true;
}

// Any brake disk will do, whatever its corner or condition.
void TutorialManager1::OnPartSelected(CarPart* carPart) {
  if (carPart && carPart->parttype == CarPart::PartType::SuspensionPart &&
      carPart->suspensionparttype == CarPart::SuspensionPartType::BrakeDisk)
    _diskSelected = true;
}

// The disk's condition and corner aren't checked here either, so mounting a worn one also raises
// the flag.
void TutorialManager1::OnPartMounted(CarPart* carPart) {
  if (carPart && carPart->parttype == CarPart::PartType::SuspensionPart &&
      carPart->suspensionparttype == CarPart::SuspensionPartType::BrakeDisk)
    _diskMounted = true;
}

// The listener keeps a reference to the flag, so the flag must outlive the button's listeners: a
// member works, a local variable would dangle. The listener isn't removed after the first click,
// so later clicks set the flag again.
void TutorialManager1::SetOnClick(engine::Button* button, bool& flag) {
  if (!button) {
    engine::Log::Warningf("Tutorial step {}: its button is missing", _step);
    // With no button nothing is wired, so this call gives the flag no way to become true.
    return;
  }
  button->onClick.AddListener([&flag] { flag = true; });
}

}  // namespace wrenchly
