/*
 * Shows the player's parking places as cards and runs the popups around them. Enabling the screen
 * calls AddParkingItem, which clears the old cards, clones the template for each bought place and
 * passes the copy to ParkingSlotItem::Init. That fills the card and wires its buttons; afterwards
 * RepairComplete refreshes it through UpdateInfo, while Update handles the countdown. The popups
 * report a result or lead on to the sell screen or the parking screen.
 */
#include "screens/parking_screens.h"

#include "core/widgets.h"
#include "engine/core/text_format.h"
#include "engine/ui/layout.h"
#include "parking/parking_manager.h"
#include "parking/parking_place.h"
#include "screens/gui_manager.h"

namespace wrenchly {

void ParkingSlotItem::Fields(engine::FieldList& f) {
  f("PressToWinButton", PressToWinButton);
  f("_parkingPlace", _parkingPlace);
  f("_parkingImage", _parkingImage);
  f("_carShadow", _carShadow);
  f("_carName", _carName);
  f("_statusText", _statusText);
  f("_btn", _btn);
  f("_sellButton", _sellButton);
  f("_countdown", _countdown);
}

void ParkingSlotItem::Update() {
  engine::Text* label = _countdown.Get();
  ParkingPlace* place = _parkingPlace.Get();
  if (!label) return;
  // An empty place, an auction car and a car already REPAIRED have no running deadline to show, so
  // the label is hidden for them.
  const bool counting = place && place->CarForOrder() && !place->IsAuctionOrder() && place->Status() != OrderStatus::REPAIRED;
  label->gameObject().SetActive(counting);
  if (counting) SetCountdown(label, MinutesSeconds(place->TimeProgress()), place->TimeProgress());
}

ParkingPlace* ParkingSlotItem::Place() const { return _parkingPlace.Get(); }
void ParkingSlotItem::SetPlace(ParkingPlace* place) { _parkingPlace = place; }

// The caption sits on the button's first child, so a button without children is left alone. An
// empty or unrepaired place also gets "SELLING", but both callers hide the button in those cases,
// so it is never read there.
void ParkingSlotItem::ShowSellLabel(ParkingPlace* place) {
  engine::Button* sell = _sellButton.Get();
  if (!sell || sell->transform().childCount() == 0) return;
  auto* label = sell->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
  bool forSale = place->CarForOrder() && place->Status() == OrderStatus::REPAIRED && !place->IsSelling();
  SetLabel(label, forSale ? "SELL" : "SELLING");
}

// `place` must not be null, as it is read straight away. `ind` counts from zero and sets both the
// card's order in the container and its lot number: 0 gives "P1", 2 gives "P3".
void ParkingSlotItem::Init(ParkingPlace* place, int ind) {
  engine::Log::Debug("CreateAuc");
  _parkingPlace = place;
  ParametersKeeper* car = place->CarForOrder();
  SetShownRef(_parkingImage.Get(), car != nullptr);
  SetPicture(_parkingImage.Get(), car ? car->carSprite : std::string());
  SetShownRef(_carShadow.Get(), car != nullptr);
  SetLabel(_carName.Get(), car ? car->ShowedName : "EMPTY");
  transform().SetSiblingIndex(ind);
  if (engine::Transform* lot = transform().Find("Lot"))
    SetLabel(lot->gameObject().GetComponent<engine::Text>(), "P" + std::to_string(ind + 1));
  SetShownRef(_sellButton.Get(), car && place->Status() == OrderStatus::REPAIRED);
  if (engine::Text* status = _statusText.Get()) {
    // The text's parent is switched rather than the text, so an empty place loses the whole badge
    // and not just its wording.
    if (engine::Transform* badge = status->transform().parent()) badge->gameObject().SetActive(car != nullptr);
    status->text = std::string(engine::EnumToString(place->Status()));
  }
  _btn = GetComponent<engine::Button>();
  // The handlers run long after Init, so they hold a Ref and look the place up at the press
  // instead of keeping the bare pointer.
  engine::Ref<ParkingPlace> target = place;
  if (auto* b = _btn.Get())
    b->onClick.AddListener([this, target] {
      engine::Log::Debug("CLICK");
      ParkingPlace* p = target.Get();
      ParkingManager* manager = ParkingManager::Instance(world());
      // The car is checked again here because the place may have been emptied since the card was
      // filled.
      if (p && p->CarForOrder() && manager) manager->StartHandOver(p);
    });
  // From here on a finished repair refreshes this card without the screen being rebuilt.
  place->RepairComplete.Add(this, &ParkingSlotItem::UpdateInfo);
  if (auto* sell = _sellButton.Get()) {
    // Clearing first leaves a single sell handler even if Init runs again on this card.
    sell->onClick.RemoveAllListeners();
    sell->onClick.AddListener([this, target] { OpenSellScreen(world(), target.Get()); });
  }
  if (auto* win = PressToWinButton.Get()) {
    win->onClick.AddListener([target] {
      if (ParkingPlace* p = target.Get()) p->WIN();
    });
    win->gameObject().SetActive(false);
  }
  // Both buttons follow the same flag, so a car already on sale can be neither handed over nor
  // offered again from this card.
  for (engine::Button* b : {_btn.Get(), _sellButton.Get()})
    if (b) b->SetEnabled(!place->IsSelling());
  ShowSellLabel(place);
}

// Repeats the car-dependent part of Init but wires nothing, so repeated repair events add no
// handlers.
void ParkingSlotItem::UpdateInfo(ParkingPlace* place) {
  if (!place) return;
  ParametersKeeper* car = place->CarForOrder();
  SetShownRef(_parkingImage.Get(), car != nullptr);
  SetPicture(_parkingImage.Get(), car ? car->carSprite : std::string());
  SetShownRef(_carShadow.Get(), car != nullptr);
  SetLabel(_carName.Get(), car ? car->ShowedName : "EMPTY");
  SetShownRef(_sellButton.Get(), car && place->Status() == OrderStatus::REPAIRED && !place->IsSelling());
  ShowSellLabel(place);
}

void ParkingScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_slotContainer", _slotContainer);
  f("_slotItemTemplate", _slotItemTemplate);
  f("_buyForGold", _buyForGold);
  f("_buyPlacePriceValue", _buyPlacePriceValue);
}

void ParkingScreen::Awake() {
  if (auto* back = _backButton.Get())
    back->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::MainScreen); });
  if (auto* buy = _buyForGold.Get())
    buy->onClick.AddListener([this] {
      if (auto* manager = ParkingManager::Instance(world())) manager->BuyParkingPlace();
    });
}

// Destroys whole card objects, found by their component; other children of the container stay.
void ParkingScreen::RemoveItems() {
  engine::SceneObject* container = _slotContainer.Get();
  if (!container) return;
  for (ParkingSlotItem* card : container->GetComponentsInChildren<ParkingSlotItem>(false))
    world().Destroy(card->gameObject());
}

void ParkingScreen::AddParkingItem() {
  RemoveItems();
  ParkingManager* manager = ParkingManager::Instance(world());
  // Count and price are reset before the manager is checked, so without one the screen reports no
  // cards and no offer.
  _cardCount = 0;
  _buyPlacePriceText.clear();
  engine::SceneObject* container = _slotContainer.Get();
  engine::SceneObject* card = _slotItemTemplate.Get();
  if (manager) {
    for (ParkingPlace* place : manager->ParkingSlots()) {
      if (!place->Bought()) continue;
      // Unbought places are skipped without using up a number. With places bought, unbought,
      // bought, the cards get 0 and 1, so they read "P1" and "P2" with no gap.
      const int counter = _cardCount;
      if (container && card) {
        engine::SceneObject& copy = world().Clone(*card, container);
        // One name per place, so each card has its own path for clicks and the dump.
        copy.SetName("Slot" + std::to_string(counter + 1));
        // Switched on explicitly, so the template itself can stay hidden.
        copy.SetActive(true);
        copy.transform().SetLocalScale({1, 1, 1});
        if (auto* item = copy.GetComponent<ParkingSlotItem>()) item->Init(place, counter);
      }
      ++_cardCount;
    }
    // The offer is the first unbought place in slot order. With 2 bought and a limit of 5, its
    // price is shown; at the limit the price text stays empty.
    if (_cardCount < manager->MaxPlace())
      for (ParkingPlace* place : manager->ParkingSlots())
        if (!place->Bought()) {
          _buyPlacePriceText = engine::FloatToText(place->PlacePrice());
          SetLabel(_buyPlacePriceValue.Get(), _buyPlacePriceText);
          break;
        }
  }
  // The cards take their places now, not at the next frame, so a press lands on the card drawn.
  if (auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  // Once the player owns as many places as allowed, the offer goes for good.
  if (manager && _cardCount >= manager->MaxPlace())
    if (auto* buy = _buyForGold.Get()) buy->gameObject().SetActive(false);
  ++_rebuildCount;
  engine::Log::Debugf("Parking screen shows {} places; next place {}", _cardCount,
                      _buyPlacePriceText.empty() ? std::string("not offered") : _buyPlacePriceText);
  // Raised last, so listeners find the cards, count and price already up to date.
  if (ParkingOpened.HasListeners()) ParkingOpened.Raise();
}

void RepairCompletePopup::Awake() {
  if (auto* close = _closeButton.Get()) close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
}

void RepairCompletePopup::Init(int reward) {
  SetShown(&gameObject(), true);
  SetLabel(_rewardText.Get(), std::to_string(reward));
  engine::Log::Debugf("Repair complete, reward {}", reward);
}

// A charge of 250 reads "-250"; zero or a negative amount reads "0" without a sign.
void OrderFailedPopup::Init(int32_t charged) {
  SetShown(&gameObject(), true);
  SetLabel(_chargedText.Get(), charged > 0 ? "-" + std::to_string(charged) : "0");
  engine::Log::Debugf("Order failed, charged {}", charged);
}

ParkingPlace* AuctionRepairedPopup::Place() const { return _place.Get(); }

void AuctionRepairedPopup::Awake() {
  if (auto* later = _laterButton.Get()) later->onClick.AddListener([this] { SetShown(&gameObject(), false); });
  if (auto* sell = _sellButton.Get())
    sell->onClick.AddListener([this] {
      // The popup closes even if the car has gone in the meantime; only the sell screen depends on
      // it.
      ParkingPlace* place = _place.Get();
      SetShown(&gameObject(), false);
      if (place && place->CarForOrder()) OpenSellScreen(world(), place);
    });
}

// A null place or one without a car still shows the popup, with an empty name.
void AuctionRepairedPopup::Init(ParkingPlace* place) {
  _place = place;
  ParametersKeeper* car = place ? place->CarForOrder() : nullptr;
  SetLabel(_carName.Get(), car ? car->ShowedName : std::string());
  SetShown(&gameObject(), true);
  engine::Log::Debugf("Auction car repaired: {}", car ? car->ShowedName : std::string("?"));
}

void NoParkingPlacePopup::Start() {
  if (auto* close = _closeParkingPlacePopup.Get())
    close->onClick.AddListener([this] { SetShown(&gameObject(), false); });
  if (auto* buy = _buyParkinglPace.Get()) buy->onClick.AddListener([this] { OnBuyButtonClick(); });
}

void NoParkingPlacePopup::OnBuyButtonClick() {
  SetShown(&gameObject(), false);
  ShowScreenIn(world(), ScreenType::ParkingScreen);
}

}  // namespace wrenchly
