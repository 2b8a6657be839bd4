// The tutorial's script: 49 steps in one routine. Each step prepares its slide (and the copies
// or buttons on it), then waits, one check a frame, for the flag or condition it names.
#include <functional>
#include <memory>

#include "auctions/auction_manager.h"
#include "auctions/auction_screen.h"
#include "core/game_manager.h"
#include "driving/cam_control.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "orders/orders_manager.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"
#include "screens/main_screen.h"
#include "screens/order_screens.h"
#include "screens/parking_screens.h"
#include "screens/workshop_screens.h"
#include "trade/sell_screen.h"
#include "trade/shop_panel.h"
#include "trade/storage_screen.h"
#include "tutorial/fake_tutor_elem.h"
#include "tutorial/tutorial_copies.h"
#include "tutorial/tutorial_manager1.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

// What a step waits for: the name the state dump shows, and the check.
struct StepWait {
  // A plain pointer is enough because the steps pass string literals; Init copies the name before
  // waiting.
  const char* name;
  // An empty function means the step has nothing to wait for, and Init goes straight on.
  std::function<bool()> done;
};

// Prepares the steps for TutorialManager1::Init. The flags, slides and copies live in the manager,
// and this class holds little more than references, so a click handler or event hook changes a
// field that the current wait reads.
class TutorialScript {
 public:
  explicit TutorialScript(TutorialManager1& t) : t_(t), world_(t.world()) {}
  StepWait Run(int step);

 private:
  // May be null, as may the lookups built on it below; the steps test the result and leave out
  // that part of their work.
  GuiManager* Gui() const { return GuiManager::Instance(world_); }
  MainScreen* Main() const { return Gui() ? Gui()->MainScreenComponent() : nullptr; }
  CarConstructorCore* Workshop() const { return GameManager::Workshop(world_); }
  template <class T>
  T* ScreenOf(engine::SceneObject* screen) const {
    return screen ? screen->GetComponentInChildren<T>(true) : nullptr;
  }
  engine::SceneObject* Slide(int index) const {
    // An index outside the loaded slides gives null, for example index 37 when the file held only
    // 30 entries.
    return index >= 0 && index < static_cast<int>(t_._slides.size()) ? t_._slides[index].Get() : nullptr;
  }
  engine::SceneObject* CurrentSlide() const { return Slide(t_._currentSlide); }
  // Shows slide `index` with an OK button that sets `flag`.
  StepWait Ok(int index, engine::Ref<engine::Button>& button, bool& flag, const char* name) {
    // The handler goes on before the slide is shown. The button needs no real counterpart: a press
    // here only sets the flag.
    t_.SetOnClick(button.Get(), flag);
    Show(index);
    return Flag(flag, name);
  }
  void Show(int index) {
    // ShowSlide shows whatever _currentSlide names, so the index is set first. Steps that make a
    // copy set it earlier still, because CopyIntoSlide reads it too.
    t_._currentSlide = index;
    t_.ShowSlide();
  }
  // Hides the slide and shows the hint of what to do in the game itself.
  void Close(const char* hintKey) {
    t_.CloseCurrentSlide();
    t_.ShowHint(hintKey);
  }
  // Turns the workshop camera to the car's front-left corner, where the tutor's repair is: a new
  // player should not have to find the wheel, the caliper and the disk behind it first.
  void FaceFrontLeft() {
    // Called again at each hands-on step, so the view starts from the same corner even if the
    // camera was turned in between.
    CarConstructorCore* core = Workshop();
    if (CamControl* cam = core ? core->CameraController.Get() : nullptr) {
      cam->rotX = kFrontLeftYaw;
      cam->rotY = kFrontLeftPitch;
    }
  }
  // The orbit angles that look at the front-left corner from beside it, past the wheel onto its
  // brake: the lift holds every car the same way round.
  static constexpr float kFrontLeftYaw = 324, kFrontLeftPitch = 10;
  // Holds a reference, not the value, so `flag` must outlive the wait; the callers pass fields of
  // the manager. A flag that is already set ends the step at its first check, and nothing clears
  // it automatically.
  static StepWait Flag(bool& flag, const char* name) {
    return {name, [&flag] { return flag; }};
  }
  // A copy of `real` in the current slide, or null when the element is not there.
  template <class Behaviour>
  engine::SceneObject* CopyIntoSlide(engine::SceneObject* real, CopyLook look = {}) {
    // Works on the slide _currentSlide names, so the caller sets that first. `Behaviour` is the
    // component the copy must not keep, such as the one that would bid on a lot.
    engine::SceneObject* slide = CurrentSlide();
    if (!real || !slide) {
      engine::Log::Warningf("Tutorial step {}: nothing to copy into slide {}", t_._step, t_._currentSlide);
      return nullptr;
    }
    engine::SceneObject& copy = MakeTutorCopy<Behaviour>(*real, *slide, look);
    // Over the veil, under the slide's ring and card.
    copy.transform().SetSiblingIndex(4);
    return &copy;
  }
  // Hands a copy to a later slide instead of making it again. It has to happen before that slide
  // is shown, because hiding the old slide would hide the copy with it.
  void MoveTo(engine::Ref<engine::SceneObject>& copy, int slide) {
    engine::SceneObject* to = Slide(slide);
    if (!copy || !to) return;
    copy->transform().SetParent(&to->transform(), true);
    // Index 4 again: the new slide's veils hold 0 to 3, and its ring moves up to 5.
    copy->transform().SetSiblingIndex(4);
  }
  engine::SceneObject* OrderCard() const {
    OrdersScreen* orders = Main() ? Main()->OrdersScreenComponent() : nullptr;
    if (!orders) return nullptr;
    engine::Transform* cards = orders->transform().Find("Cards");
    // The cards follow the container's two other children; the first card is the simple order.
    return cards && cards->childCount() > 2 ? &cards->GetChild(2).gameObject() : nullptr;
  }
  OrderDetails* Details() const {
    OrdersScreen* orders = Main() ? Main()->OrdersScreenComponent() : nullptr;
    return orders ? orders->OrderDetailsPopup() : nullptr;
  }
  ParkingScreen* Parking() const { return Gui() ? Gui()->ParkingScreenComponent() : nullptr; }
  UnmountScreen* Unmount() const { return Gui() ? ScreenOf<UnmountScreen>(Gui()->UnmountScreen()) : nullptr; }
  StorageScreen* Storage() const { return Gui() ? ScreenOf<StorageScreen>(Gui()->StorageScreen()) : nullptr; }
  TaskListScreen* TaskList() const { return Gui() ? ScreenOf<TaskListScreen>(Gui()->TaskList()) : nullptr; }

  TutorialManager1& t_;
  engine::World& world_;
  // The world time when step 0 began, kept here because its check runs in later frames.
  double start_ = 0;
};

// Does the work of one step and returns its wait. Init calls it once per step, in order: a second
// call would add the same listeners again, and some steps use what an earlier one stored. Step and
// slide numbers differ, since some steps show no new slide: step 7 shows slide 6 and step 47 shows
// slide 37.
StepWait TutorialScript::Run(int step) {
  TutorialManager1& t = t_;
  switch (step) {
    case 0:
      start_ = world_.time().time;
      // The small tolerance absorbs rounding in the summed frame times: 0.9999995 seconds already
      // counts as one.
      return {"1 second", [this] { return world_.time().time - start_ >= 1.0 - 1e-6; }};
    case 1:
      // The slide's button stands over the real one and passes the press on, so the game reacts as
      // if the real button had been clicked. Later steps with a slide button of this kind work the
      // same way.
      if (engine::Button* b = t._fakeOrderButton.Get())
        b->onClick.AddListener([this] {
          RaiseClick(Main() ? Main()->OrdersButton() : nullptr);
          t_._orderButtonPressed = true;
        });
      Show(0);
      return Flag(t._orderButtonPressed, "_orderButtonPressed");
    case 2:
      // Kept in the manager because step 3 copies the same card again and clicks the real one.
      t._baseSimpleOrderButton = OrderCard();
      // Set before the copy is made; Ok sets the same index again when it shows the slide.
      t._currentSlide = 1;
      CopyIntoSlide<OrderItem>(t._baseSimpleOrderButton.Get());
      return Ok(1, t._okSlide2Button, t._okSlide2, "_okSlide2");
    case 3: {
      t._currentSlide = 2;
      // Slide 1's copy was only to look at. This one takes the press and sends it to the real
      // card.
      engine::SceneObject* copy = CopyIntoSlide<OrderItem>(t._baseSimpleOrderButton.Get());
      if (copy)
        OnClickOf(copy, [this] {
          if (engine::SceneObject* real = t_._baseSimpleOrderButton.Get())
            RaiseClick(real->GetComponent<engine::Button>());
          t_._simpleOrderButtonPressed = true;
        });
      if (OrderDetails* details = Details()) details->PopupOpened.Add(&t, &TutorialManager1::OnDetailsOpened);
      Show(2);
      // Waits for the popup to open, not for the press, because step 4 copies what the popup then
      // shows.
      return Flag(t._detailPopupOpened, "_detailPopupOpened");
    }
    case 4: {
      OrderDetails* details = Details();
      t._baseOrderDetailObject = details ? &details->gameObject() : nullptr;
      t._currentSlide = 3;
      engine::SceneObject* copy = CopyIntoSlide<OrderDetails>(t._baseOrderDetailObject.Get(), {engine::Vector3::One(), {}});
      t._orderDetailsCopy = copy;
      if (copy && details) {
        engine::SceneObject* real = &details->gameObject();
        // Pictures are matched by child position, so a change in the order of the popup's children
        // has to be carried over to the indices here and in step 5.
        CopyPicture(ChildAt(real, 2), ChildAt(copy, 2));
        CopyPicture(ChildAt(ChildAt(real, 9), 0), ChildAt(ChildAt(copy, 9), 0));
        engine::SceneObject* lines = ChildAt(real, 3);
        engine::SceneObject* copyLines = ChildAt(copy, 3);
        // Lines hidden in the popup are hidden in the copy too. The loop stops at the shorter of
        // the two lists.
        if (lines && copyLines)
          for (int i = 0; i < lines->transform().childCount() && i < copyLines->transform().childCount(); ++i)
            copyLines->transform().GetChild(i).gameObject().SetActive(lines->transform().GetChild(i).gameObject().activeSelf());
      }
      // The click moves the copy from slide 3 to slide 5 while _currentSlide is still 3; step 5
      // then adds the same 2 to show it there.
      if (engine::Button* ok = t._okSlide4Button.Get())
        ok->onClick.AddListener([this] {
          t_._okSlide4 = true;
          MoveTo(t_._orderDetailsCopy, t_._currentSlide + 2);
        });
      Show(3);
      return Flag(t._okSlide4, "_okSlide4");
    }
    case 5: {
      // Slide 4 is passed over: the copy moved on to slide 5.
      t._currentSlide += 2;
      if (engine::SceneObject* copy = t._orderDetailsCopy.Get()) {
        copy->AddComponent<FakeTutorElem>().Init(t._baseOrderDetailObject.Get());
        // Child 6 is the copy's repair button; its press calls the real popup's own handler.
        OnClickOf(ChildAt(copy, 6), [this] {
          engine::Log::Debug("BBBBBBBBBBBBBBBB");
          // The real popup was opened for the order with the hand-over to the car park.
          if (OrderDetails* details = Details()) details->OnRepairButtonClick();
          t_._repairButtonPressed = true;
        });
        copy->SetActive(true);
      }
      engine::Log::Debugf("Slide {}", t._currentSlide);
      t.ShowSlide();
      return Flag(t._repairButtonPressed, "_repairButtonPressed");
    }
    case 6:
      // The flag comes from NoteCarSpawned, outside the script. Nothing is shown or closed here,
      // and a car that has already spawned lets the step pass at once.
      return Flag(t._carSpawned, "_carSpawned");
    case 7:
      // The script opens the screen and switches the mode without a press from the player, so both
      // are in place when slide 6 appears.
      if (GuiManager* gui = Gui()) gui->ShowScreen(ScreenType::UnmountScreen);
      if (GameManager* game = GameManager::Instance(world_)) game->SwitchGameMode(GameMode::Unmount);
      return Ok(6, t._okSlid7Button, t._okSlide7, "_okSlide7");
    case 8:
      // Despite the field names, the buttons of this step and the next only set their flags; no
      // real details button is clicked.
      return Ok(7, t._fakeShowDetailsButton, t._fakeShowDetailsButtonPressed, "_fakeShowDetailsButtonPressed");
    case 9:
      return Ok(8, t._fakeShowDetailsButton2, t._fakeShowDetailsButtonPressed2, "_fakeShowDetailsButtonPressed2");
    case 10:
      return Ok(9, t._okSlide9Button, t._okSlide9, "_okSlide9");
    case 11:
      Close("TutorHintWheel");
      FaceFrontLeft();
      // Added once for the whole repair: steps 13 and 18 wait for the caliper and the disk without
      // subscribing again.
      if (CarConstructorCore* core = Workshop()) core->UnmountPart.Add(&t, &TutorialManager1::OnPartUnmounted);
      return Flag(t._wheelUnmounted, "_wheelUnmounted");
    case 12:
      return Ok(10, t._okSlide9_1Button, t._okSlide9_1Pressed, "_okSlide9_1Pressed");
    case 13:
      Close("TutorHintCaliper");
      FaceFrontLeft();
      return Flag(t._caliperUnmounted, "_caliperUnmounted");
    case 14:
      return Ok(11, t._okSlide10Button, t._okSlide10, "_okSlide10");
    case 15:
      Close("TutorHintTapDisk");
      FaceFrontLeft();
      // Subscribed only now, so parts selected in earlier steps do not reach this hook.
      if (CarConstructorCore* core = Workshop()) core->SelectPartAction.Add(&t, &TutorialManager1::OnPartSelected);
      return Flag(t._diskSelected, "_diskSelected");
    case 16: {
      ShopPanel* shop = Gui() ? Gui()->Shop() : nullptr;
      t._baseShopObject = shop ? &shop->gameObject() : nullptr;
      t._currentSlide = 12;
      engine::SceneObject* real = t._baseShopObject.Get();
      // The copy keeps the real panel's own scale, where the other copies with a given scale use
      // one. `real` may be null here, so it is tested before its transform is read.
      engine::SceneObject* copy =
          CopyIntoSlide<ShopPanel>(real, {real ? std::optional(real->transform().localScale()) : std::nullopt, {}});
      if (copy) {
        CopyPicture(ChildAt(real, 1), ChildAt(copy, 1));
        // Child 4 is the buy button. The purchase goes through the real panel, and the flag
        // records the press, whatever the purchase does.
        OnClickOf(ChildAt(copy, 4), [this] {
          if (ShopPanel* panel = Gui() ? Gui()->Shop() : nullptr) panel->OnBuyButtonClick();
          t_._detailBuyed = true;
        });
      }
      Show(12);
      return Flag(t._detailBuyed, "_detailBuyed");
    }
    case 17:
      return Ok(13, t._okSlide12Button, t._okSlide12, "_okSlide12");
    case 18:
      Close("TutorHintOldDisk");
      FaceFrontLeft();
      // The hook from step 11 is still in place and reports the old disk.
      return Flag(t._diskUnmounted, "_diskUnmounted");
    case 19:
      // Passes the press to the button that UnmountButton() returns on the unmount screen,
      // although the field speaks of mounting.
      if (engine::Button* b = t._fakeMountButton.Get())
        b->onClick.AddListener([this] {
          t_._fakeMountButtonPressed = true;
          RaiseClick(Unmount() ? Unmount()->UnmountButton() : nullptr);
        });
      Show(14);
      return Flag(t._fakeMountButtonPressed, "_fakeMountButtonPressed");
    case 20:
      return Ok(15, t._okSlide13_1Button, t._okSlide13_1Pressed, "_okSlide13_1Pressed");
    case 21:
      Close("TutorHintEmptyPlace");
      FaceFrontLeft();
      // The player has to open the storage from the game itself, so the step listens for the
      // screen opening.
      if (StorageScreen* storage = Storage()) storage->StorageOpen.Add(&t, &TutorialManager1::OnStorageOpen);
      return Flag(t._storageScreenOpened, "_storageScreenOpened");
    case 22: {
      StorageScreen* storage = Storage();
      engine::Transform* items = storage ? storage->Container() : nullptr;
      // Takes the first item in the storage. With an empty storage `real` is null, and
      // CopyIntoSlide logs that and makes no copy.
      engine::SceneObject* real = items && items->childCount() > 0 ? &items->GetChild(0).gameObject() : nullptr;
      t._currentSlide = 16;
      engine::SceneObject* copy = CopyIntoSlide<StorageItem>(real, {engine::Vector3::One(), {}});
      if (copy) {
        CopyPicture(ChildAt(real, 3), ChildAt(copy, 3));
        // The handler keeps a reference it can test, because the real item may be gone from the
        // list by the time of the press.
        engine::Ref<engine::SceneObject> item(real);
        OnClickOf(copy, [this, item] {
          t_._fakeStorageButtonPressed = true;
          if (engine::SceneObject* o = item.Get()) RaiseClick(o->GetComponent<engine::Button>());
        });
      }
      // The step ends when the part is mounted, not when the item is pressed, so the hook must be
      // in place before the slide takes a press.
      if (CarConstructorCore* core = Workshop()) core->MountPartAction.Add(&t, &TutorialManager1::OnPartMounted);
      Show(16);
      return Flag(t._diskMounted, "_diskMounted");
    }
    case 23:
      return Ok(17, t._okSlide15Button, t._okSlide15, "_okSlide15");
    case 24: {
      Close("TutorHintPutBack");
      FaceFrontLeft();
      // The hook goes on the place being worked on now, so it reports the repair of the tutor's
      // car.
      ParkingManager* parking = ParkingManager::Instance(world_);
      if (ParkingPlace* place = parking ? parking->currentSlotInWork.Get() : nullptr)
        place->RepairComplete.Add(&t, &TutorialManager1::OnWin);
      // The next slide waits for the player to close the repair-complete notice.
      return {"_win", [this] {
                // With _win set and the notice on screen this is false; once the notice is closed,
                // or if there is none, _win alone decides.
                RepairCompletePopup* popup = Gui() ? Gui()->RepairComplete() : nullptr;
                return t_._win && !(popup && popup->gameObject().activeInHierarchy());
              }};
    }
    case 25:
      // The step ends when the parking screen reports that it opened; the button below only passes
      // the press on.
      if (ParkingScreen* screen = Parking()) screen->ParkingOpened.Add(&t, &TutorialManager1::OnParkingOpened);
      if (engine::Button* b = t._fakeParkingButton.Get())
        b->onClick.AddListener([this] { RaiseClick(Main() ? Main()->ParkingButton() : nullptr); });
      Show(18);
      return Flag(t._parkingButtonPressed, "_parkingButtonPressed");
    case 26: {
      // Step 34 waits for the same event and flag. If the flag stayed set, that step would end at
      // its first check, and if the hook stayed, an opening in between would set it again.
      if (ParkingScreen* screen = Parking()) screen->ParkingOpened.Remove(&t, &TutorialManager1::OnParkingOpened);
      t._parkingButtonPressed = false;
      ParkingScreen* screen = Parking();
      t._baseBuyParkingPlaceButton = screen && screen->BuyForGold() ? &screen->BuyForGold()->gameObject() : nullptr;
      t._currentSlide = 19;
      // The button has no behaviour of its own to take off.
      engine::SceneObject* copy = CopyIntoSlide<FakeTutorElem>(t._baseBuyParkingPlaceButton.Get(), {engine::Vector3::One(), {}});
      if (copy)
        OnClickOf(copy, [this] {
          engine::Log::Debug("buyButton");
          // The purchase runs through the real button; the step itself ends on the press.
          RaiseClick(Parking() ? Parking()->BuyForGold() : nullptr);
          t_._buyParkingPlaceButtonPressed = true;
        });
      Show(19);
      return Flag(t._buyParkingPlaceButtonPressed, "_buyParkingPlaceButtonPressed");
    }
    case 27:
      // No real back button is clicked here: the handler shows the main screen directly.
      if (engine::Button* b = t._backButton.Get())
        b->onClick.AddListener([this] {
          t_._backButtonPressed = true;
          if (GuiManager* gui = Gui()) gui->ShowScreen(ScreenType::MainScreen);
        });
      Show(20);
      return Flag(t._backButtonPressed, "_backButtonPressed");
    case 28:
      if (engine::Button* b = t._auctionButton.Get())
        b->onClick.AddListener([this] {
          t_._auctionButtonPressed = true;
          // The first auction is chosen before the screen is shown, so that the screen opens with
          // it as the current one. With no auctions the choice is left as it was.
          if (AuctionManager* auctions = AuctionManager::Instance(world_)) {
            std::vector<Auction*> all = auctions->Auctions();
            if (!all.empty()) auctions->SetCurrentAuction(all.front());
          }
          if (GuiManager* gui = Gui()) gui->ShowScreen(ScreenType::AuctionScreen);
        });
      if (AuctionScreen* screen = FindAuctionScreen(world_))
        screen->AuctionOpened.Add(&t, &TutorialManager1::OnAuctionOpened);
      Show(21);
      return Flag(t._auctionOpened, "_auctionOpened");
    case 29: {
      AuctionScreen* screen = FindAuctionScreen(world_);
      // Lot 0 is the one the tutorial bids on; step 33 turns off the buttons of the other two.
      AuctionItem* lot = screen ? screen->Item(0) : nullptr;
      t._baseAuctionItem = lot ? &lot->gameObject() : nullptr;
      t._currentSlide = 22;
      engine::SceneObject* real = t._baseAuctionItem.Get();
      // The lot's copy must not bid: its behaviour goes like every copy's.
      engine::SceneObject* copy = CopyIntoSlide<AuctionItem>(real, {engine::Vector3::One(), {}});
      engine::Log::Debug("fakeAuctionItem");
      t._auctionItemCopy = copy;
      if (copy) {
        // A copy exists only if `real` does, so `real` needs no test of its own in this block.
        // Name and picture are found by node name, the info lines by position.
        engine::Transform* name = real->transform().Find("CarDisplayName");
        engine::Transform* copyName = copy->transform().Find("CarDisplayName");
        if (name && copyName) CopyText(&name->gameObject(), &copyName->gameObject());
        engine::Transform* picture = real->transform().Find("CarSprite");
        engine::Transform* copyPicture = copy->transform().Find("CarSprite");
        if (picture && copyPicture) CopyPicture(&picture->gameObject(), &copyPicture->gameObject());
        engine::SceneObject* info = ChildAt(real, 3);
        engine::SceneObject* copyInfo = ChildAt(copy, 3);
        for (int i = 0; info && copyInfo && i < info->transform().childCount() && i < copyInfo->transform().childCount(); ++i)
          CopyText(&info->transform().GetChild(i).gameObject(), &copyInfo->transform().GetChild(i).gameObject());
      }
      // The lot's copy travels with the explanation: this click takes it from slide 22 to 23, step
      // 30 takes it to 24 and step 31 to 25, where the bid is made.
      if (engine::Button* ok = t._ok20Button.Get())
        ok->onClick.AddListener([this] {
          MoveTo(t_._auctionItemCopy, t_._currentSlide + 1);
          t_._ok20ButtonPressed = true;
        });
      Show(22);
      return Flag(t._ok20ButtonPressed, "_ok20ButtonPressed");
    }
    case 30:
    case 31: {
      engine::Ref<engine::Button>& ok = step == 30 ? t._ok21Button : t._ok22Button;
      // `flag` names a field of the manager, so the handler's reference still holds after this
      // case has returned.
      bool& flag = step == 30 ? t._ok21ButtonPressed : t._ok22ButtonPressed;
      if (engine::Button* b = ok.Get())
        b->onClick.AddListener([this, &flag] {
          flag = true;
          MoveTo(t_._auctionItemCopy, t_._currentSlide + 1);
        });
      Show(step == 30 ? 23 : 24);
      return Flag(flag, step == 30 ? "_ok21ButtonPressed" : "_ok22ButtonPressed");
    }
    case 32:
      if (engine::Button* b = t._bidButton.Get())
        b->onClick.AddListener([this] {
          AuctionScreen* screen = FindAuctionScreen(world_);
          // The bid is placed by the real screen's button, looked up at the time of the press.
          RaiseClick(screen ? screen->BuyButton() : nullptr);
          t_._bidButtonPressed = true;
        });
      Show(25);
      return Flag(t._bidButtonPressed, "_bidButtonPressed");
    case 33:
      // Leaves lot 0 as the only one of the three whose button this step does not touch, so the
      // player cannot raise the other two.
      if (AuctionScreen* screen = FindAuctionScreen(world_))
        for (int lot : {1, 2})
          if (AuctionItem* item = screen->Item(lot); item && item->IncreaseBtn()) item->IncreaseBtn()->interactable = false;
      return Ok(26, t._ok24Button, t._ok24ButtonPressed, "_ok24ButtonPressed");
    case 34:
      Close("TutorHintWonCar");
      // Subscribes again after the removal in step 26, which also cleared the flag, so only an
      // opening from now on ends this step.
      if (ParkingScreen* screen = Parking()) screen->ParkingOpened.Add(&t, &TutorialManager1::OnParkingOpened);
      return Flag(t._parkingButtonPressed, "_parkingButtonPressed");
    case 35: {
      ParkingScreen* screen = Parking();
      engine::Transform* cards = screen ? screen->SlotContainer() : nullptr;
      // The first card in the slot container is the one to open; with no cards there is nothing to
      // copy.
      t._baseParkingPlaceButton = cards && cards->childCount() > 0 ? &cards->GetChild(0).gameObject() : nullptr;
      t._currentSlide = 27;
      engine::SceneObject* real = t._baseParkingPlaceButton.Get();
      engine::SceneObject* copy = CopyIntoSlide<ParkingSlotItem>(real, {engine::Vector3::One(), {}});
      if (copy) {
        CopyPicture(ChildAt(real, 4), ChildAt(copy, 4));
        // The press on the copy opens the real card; the card is looked up through the stored
        // reference and skipped if it is gone.
        OnClickOf(copy, [this] {
          t_._parkingPlaceButtonPressed = true;
          if (engine::SceneObject* card = t_._baseParkingPlaceButton.Get()) RaiseClick(card->GetComponent<engine::Button>());
        });
      }
      Show(27);
      return Flag(t._parkingPlaceButtonPressed, "_parkingPlaceButtonPressed");
    }
    case 36:
      return Ok(28, t._ok26Button, t._ok26ButtonPressed, "_ok26ButtonPressed");
    case 37:
      Close("TutorHintRepairButton");
      // No slide button stands in for the repair button here: the hint tells the player what to
      // press, and the screen's own event ends the step.
      if (UnmountScreen* screen = Unmount())
        screen->OnUnmountScreenOpened.Add(&t, &TutorialManager1::OnUnmountScreenOpened);
      return Flag(t._unmountScreenOpened, "_unmountScreenOpened");
    case 38:
      return Ok(29, t._ok27Button, t._ok27ButtonPressed, "_ok27ButtonPressed");
    case 39: {
      Close("TutorHintBrokenParts");
      ParkingManager* parking = ParkingManager::Instance(world_);
      // Listens on the first parking place only. With no places the step has no hook to end it,
      // and the wait goes on until a skip.
      std::vector<ParkingPlace*> places = parking ? parking->ParkingSlots() : std::vector<ParkingPlace*>{};
      if (!places.empty() && places[0]) places[0]->AuctionCarRepaired.Add(&t, &TutorialManager1::OnCarRepaired);
      return Flag(t._carRepaired, "_carRepaired");
    }
    case 40: {
      ParkingManager* parking = ParkingManager::Instance(world_);
      std::vector<ParkingPlace*> places = parking ? parking->ParkingSlots() : std::vector<ParkingPlace*>{};
      // Takes off the hook of step 39; this works because the list still starts with the same
      // place.
      if (!places.empty() && places[0]) places[0]->AuctionCarRepaired.Remove(&t, &TutorialManager1::OnCarRepaired);
      // This button only trades the slide for a hint and sets no flag. The step ends when the
      // player opens the task list.
      if (engine::Button* b = t._ok28Button.Get()) b->onClick.AddListener([this] { Close("TutorHintTaskList"); });
      // Must be turned on here, since the player needs the real button to finish the step.
      if (MainScreen* main = Main()) main->SetTaskListButtonInteractable(true);
      if (TaskListScreen* list = TaskList()) list->TaskListOPened.Add(&t, &TutorialManager1::OnTaskListOpened);
      Show(30);
      return Flag(t._taskListOpened, "_taskListOpened");
    }
    case 41:
      // The sell button belongs to the task list opened in step 40, and the press is passed on to
      // it.
      if (engine::Button* b = t._sellButton.Get())
        b->onClick.AddListener([this] {
          RaiseClick(TaskList() ? TaskList()->SellButton() : nullptr);
          t_._sellButtonPressed = true;
        });
      Show(31);
      return Flag(t._sellButtonPressed, "_sellButtonPressed");
    case 42:
      return Ok(32, t._ok30Button, t._ok30ButtonPressed, "_ok30ButtonPressed");
    case 43:
      return Ok(33, t._ok31Button, t._ok31ButtonPressed, "_ok31ButtonPressed");
    case 44:
      return Ok(34, t._ok32Button, t._ok32ButtonPressed, "_ok32ButtonPressed");
    case 45:
      return Ok(35, t._ok33Button, t._ok33ButtonPressed, "_ok33ButtonPressed");
    case 46:
      // Closes the slide to free the sell screen for the player; the step itself ends only with
      // the sale.
      if (engine::Button* b = t._ok34Button.Get()) b->onClick.AddListener([this] { t_.CloseCurrentSlide(); });
      if (SellScreen* sell = FindSellScreen(world_)) sell->CarSoldAction.Add(&t, &TutorialManager1::OnCarSold);
      Show(36);
      return Flag(t._carSold, "_carSold");
    case 47:
      // The hook has done its work, so later sales no longer reach the tutorial.
      if (SellScreen* sell = FindSellScreen(world_)) sell->CarSoldAction.Remove(&t, &TutorialManager1::OnCarSold);
      return Ok(37, t._ok35Button, t._ok35ButtonPressed, "_ok35ButtonPressed");
    // Step 48, the last: it hides slide 37 and returns no check, so Init leaves its loop without
    // waiting.
    default:
      t.CloseCurrentSlide();
      return {"", nullptr};
  }
}

// Runs the steps in order as a routine, pausing at each one until its check holds. Only a full run
// reaches EndTutorial; the early returns below do not.
engine::Routine TutorialManager1::Init() {
  engine::Log::Debug("Tutorial started");
  // Returns before anything is marked as running, so _step stays -1 and the fixed course goes on,
  // because EndTutorial is not called.
  if (!_scriptShown) co_return;
  _scriptRunning = true;
  auto script = std::make_shared<TutorialScript>(*this);
  // The check lives on the component, not in the routine's frame: the wait reads it each frame.
  const engine::WaitUntil wait{[this] { return _skipped || (_stepDone && _stepDone()); }};
  // The counter is a field so that the dump and the script's warnings can tell the step.
  for (_step = 0; _step < kStepCount; ++_step) {
    StepWait next = script->Run(_step);
    // Tested before the wait and after it, so that no further step is prepared once the tutorial
    // is skipped.
    if (_skipped) co_return;
    if (!next.done) continue;
    _waitingFor = next.name;
    // Set before the co_await, because `wait` is shared by all steps and reads the check from this
    // field.
    _stepDone = std::move(next.done);
    co_await wait;
    if (_skipped) co_return;
  }
  _stepDone = nullptr;
  // The loop leaves _step at 49; this puts it back to 48, the last real step.
  _step = kStepCount - 1;
  engine::Log::Debug("Tutorial finished");
  EndTutorial();
}

}  // namespace wrenchly
