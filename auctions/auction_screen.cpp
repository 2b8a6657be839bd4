/*
 * Shows the current auction and turns button presses into bids and buys. The screen and its cards
 * keep no pointer to a lot: they look up the manager's current auction when needed and find the
 * lot by the card's position. A raise goes from the card, through the screen's confirmation if it
 * would leave too little money for parts, to the lot's OnBid, whose callback refreshes the card.
 * The buy button calls the auction's OnBuy, which reports back through OnTheEnd. Cards are filled
 * again when enabled, which clears an old result.
 */
#include "auctions/auction_screen.h"

#include <algorithm>

#include "auctions/auction_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/widgets.h"
#include "engine/core/text_format.h"

namespace wrenchly {
namespace {

Auction* CurrentAuction(const engine::World& world) {
  AuctionManager* manager = AuctionManager::Instance(world);
  return manager ? manager->CurrentAuction() : nullptr;
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Each part is padded to two digits: 10800 seconds read "03h 00m 00s".
std::string AuctionTimerText(float time) {
  engine::TimeSpanParts span = engine::TimeSpanParts::FromSeconds(time);
  return engine::Format("{0:D2}h {1:D2}m {2:D2}s", span.hours, span.minutes, span.seconds);
}

AuctionScreen* FindAuctionScreen(const engine::World& world) {
  GameUi* ui = GameUi::Of(world);
  engine::SceneObject* screen = ui ? ui->AuctionScreen() : nullptr;
  return screen ? screen->GetComponentInChildren<AuctionScreen>(true) : nullptr;
}

// --- AuctionItem ---

void AuctionItem::Fields(engine::FieldList& f) {
  f("_carSprite", _carSprite);
  f("_carDisplayName", _carDisplayName);
  f("_chanceText", _chanceText);
  f("_priceText", _priceText);
  f("_estimatedCostText", _estimatedCostText);
  f("_estimatedProfitText", _estimatedProfitText);
  f("_biddersValue", _biddersValue);
  f("_canvasGroup", _canvasGroup);
  f("_increaseBtn", _increaseBtn);
  f("_parking", _parking);
  f("_infoContainer", _infoContainer);
  f("_winContainer", _winContainer);
  f("_loseContainer", _loseContainer);
  f("_chance", _chance);
  f("_price", _price);
}

// The child at sibling index 2 shows lot 0. OnBuy reaches a card through the screen's item list
// instead, so that list must have the same order as the children.
int AuctionItem::LotIndex() const { return transform().GetSiblingIndex() - 2; }

void AuctionItem::Awake() {
  if (auto* b = _parking.Get()) b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::ParkingScreen); });
}

void AuctionItem::OnEnable() {
  Auction* auction = CurrentAuction(world());
  // Without a current auction, or without a lot at this position, the card keeps what it showed
  // before.
  if (AuctionSlot* slot = auction ? auction->Slot(LotIndex()) : nullptr) Init(*slot);
}

void AuctionItem::OnDisable() {
  // Only the raise button is cleared, because Init adds its handler at each fill. The parking
  // handler is added once in Awake and has to stay.
  if (auto* b = _increaseBtn.Get()) b->onClick.RemoveAllListeners();
}

void AuctionItem::SetChance(float chance) {
  _chance = std::clamp(chance, 0.0f, 1.0f);
  // The cast drops the fraction: 0.456 is written as "45%".
  SetText(_chanceText.Get(), std::to_string(static_cast<int>(_chance * 100)) + "%");
}

void AuctionItem::FillCommon(const AuctionSlot& slot) {
  SetText(_carDisplayName.Get(), slot._auctionCar._showedCarName);
  if (auto* image = _carSprite.Get()) image->sprite = slot._auctionCar._carSprite;
  _chance = slot._chance;
  // The estimates the player decides on are what the sale will really pay; the lot's own
  // figures (kept for the raise limit and the save) count the parts as paid back.
  const int32_t profit = slot.EstimatedProfit();
  SetText(_estimatedProfitText.Get(), std::to_string(profit));
  // A profit of exactly 0 takes the negative colour.
  if (engine::Text* label = _estimatedProfitText.Get()) label->color = profit <= 0 ? NegativeColor() : PositiveColor();
  SetText(_estimatedCostText.Get(), std::to_string(slot.QuickSalePrice()));
}

void AuctionItem::WriteBidAndChance(const AuctionSlot& slot) {
  SetText(_priceText.Get(), engine::FloatToText(slot._curBid));
  // The lot's chance stays within 10 % and 90 %, so its first two digits are the whole percent.
  SetText(_chanceText.Get(), engine::FloatToText(_chance * 100).substr(0, 2) + "%");
  SetText(_biddersValue.Get(), std::to_string(slot.biddersAmount));
}

void AuctionItem::Init(AuctionSlot& slot) {
  SetShown(_winContainer.Get(), false);
  SetShown(_loseContainer.Get(), false);
  SetShown(_infoContainer.Get(), true);
  FillCommon(slot);
  // Needed for the clamped `_chance`; the label it writes is written again by the next call.
  SetChance(_chance);
  WriteBidAndChance(slot);
  if (auto* group = _canvasGroup.Get()) group->alpha = 1;
  if (auto* b = _increaseBtn.Get()) {
    b->interactable = true;
    // Several shows of the screen must not stack handlers: one bid per press.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] {
      // The lot is looked up at the press and not captured from Init, since a buy replaces the
      // auction's lots while the card stays in place.
      Auction* auction = CurrentAuction(world());
      AuctionSlot* lot = auction ? auction->Slot(LotIndex()) : nullptr;
      if (!lot) return;
      engine::Ref<AuctionItem> self = this;
      engine::Ref<Auction> at = auction;
      // This may run much later, when the player answers the confirmation. It therefore holds
      // references that can turn null and a lot index, and resolves all of them again before
      // bidding.
      auto bid = [self, at, index = LotIndex()] {
        AuctionItem* item = self.Get();
        Auction* a = at.Get();
        AuctionSlot* s = a ? a->Slot(index) : nullptr;
        if (item && s) s->OnBid([item](AuctionSlot& done) { item->UpdateInfo(done); });
      };
      // The fraction of the bid is dropped before subtracting: 5000 money and a bid of 4200.75
      // leave 800.
      const int32_t moneyAfter = StaticData::Gold() - static_cast<int32_t>(lot->_curBid);
      AuctionScreen* screen = FindAuctionScreen(world());
      // With 800 left, parts at 900 ask first and parts at 800 do not. When the money would go
      // below zero no question is asked, and the bid goes straight to OnBid.
      if (screen && moneyAfter >= 0 && moneyAfter < lot->GetBrokenPrices(false))
        screen->AskBeforeBid(moneyAfter, lot->GetBrokenPrices(false), bid);
      else
        bid();
    });
  }
}

void AuctionItem::UpdateInfo(AuctionSlot& slot) {
  FillCommon(slot);
  engine::Log::Debug("Current bid: " + engine::FloatToText(slot._curBid));
  WriteBidAndChance(slot);
  // What would remain of the sale price after the present bid, one more step and the parts. With a
  // sale at 5000, a bid of 3600, a step of 500 and parts at 1000 it is -100, so raising ends.
  const float afterNextStep = static_cast<float>(slot.sellPrice) - slot._curBid - static_cast<float>(slot._priceStep) -
                              static_cast<float>(slot.GetBrokenPrices(false));
  // The cast rounds toward zero, so a shortfall of less than one whole unit still leaves the
  // button on. This method does not switch the button on again; that is left to Init.
  if (static_cast<int32_t>(afterNextStep) < 0) {
    engine::Log::Debug("ALARM");
    if (auto* b = _increaseBtn.Get()) b->interactable = false;
  }
}

void AuctionItem::OnTheEnd(bool win) {
  SetShown(_winContainer.Get(), win);
  SetShown(_loseContainer.Get(), !win);
  SetShown(_infoContainer.Get(), false);
}

// Fills the card from plain values without a lot. It leaves the panels and the button handler
// alone, and unlike the fill from a lot it sets `_price`.
void AuctionItem::Init(const std::string& carName, const std::string& carSprite, int price, float chance) {
  SetText(_carDisplayName.Get(), carName);
  if (auto* image = _carSprite.Get()) image->sprite = carSprite;
  _chance = chance;
  SetChance(_chance);
  _price = price;
}

// Compares with the card's own `_price`, which neither the fill from a lot nor UpdateInfo changes.
void AuctionItem::UpdateInteractable() {
  if (auto* b = _increaseBtn.Get()) b->interactable = StaticData::Gold() >= _price;
}

// --- AuctionScreen ---

void AuctionScreen::Fields(engine::FieldList& f) {
  f("_auctionItems", _auctionItems);
  f("_timeLeftText", _timeLeftText);
  f("_buyButton", _buyButton);
  f("_backButton", _backButton);
  f("_bidConfirm", _bidConfirm);
  f("_bidConfirmMoney", _bidConfirmMoney);
  f("_bidConfirmParts", _bidConfirmParts);
  f("_bidConfirmYes", _bidConfirmYes);
  f("_bidConfirmNo", _bidConfirmNo);
}

void AuctionScreen::AskBeforeBid(int32_t moneyAfter, int32_t partsCost, std::function<void()> bid) {
  if (!_bidConfirm) {
    if (bid) bid();
    return;
  }
  // One bid can wait at a time; a second question replaces the first.
  _pendingBid = std::move(bid);
  SetText(_bidConfirmMoney.Get(), std::to_string(moneyAfter));
  SetText(_bidConfirmParts.Get(), std::to_string(partsCost));
  SetShown(_bidConfirm.Get(), true);
  engine::Log::Debugf("Bid asks first: {} left, parts {}", moneyAfter, partsCost);
}

// An index out of range gives null, as does an entry whose reference is gone, so callers must
// check.
AuctionItem* AuctionScreen::Item(int index) const {
  if (index < 0 || index >= static_cast<int>(_auctionItems.size())) return nullptr;
  return _auctionItems[static_cast<size_t>(index)].Get();
}

void AuctionScreen::Awake() {
  if (auto* b = _buyButton.Get())
    b->onClick.AddListener([this] {
      // The auction is looked up at the press, so this one handler serves whichever auction is
      // open.
      if (Auction* auction = CurrentAuction(world())) auction->OnBuy();
    });
  if (auto* b = _backButton.Get()) b->onClick.AddListener([this] { ShowScreenIn(world(), ScreenType::MapScreen); });
  if (auto* b = _bidConfirmNo.Get())
    b->onClick.AddListener([this] {
      // Dropping the stored bid also releases the references it captured.
      _pendingBid = nullptr;
      SetShown(_bidConfirm.Get(), false);
    });
  if (auto* b = _bidConfirmYes.Get())
    b->onClick.AddListener([this] {
      // The bid is taken out before it runs, so a bid that asked again could store a new one
      // without losing it. The explicit reset is needed because a moved-from function is not
      // guaranteed to be empty.
      std::function<void()> bid = std::move(_pendingBid);
      _pendingBid = nullptr;
      SetShown(_bidConfirm.Get(), false);
      if (bid) bid();
    });
}

void AuctionScreen::OnEnable() {
  if (AuctionOpened.HasListeners()) {
    engine::Log::Debug("AuctionOpened");
    AuctionOpened.Raise();
  }
}

void AuctionScreen::Update() {
  if (Auction* auction = CurrentAuction(world())) SetTimerLabel(auction->TimeProgress());
}

void AuctionScreen::DisableSlots(AuctionItem* aucItem) {
  // Every card is locked first and the chosen one is opened afterwards, so a null `aucItem` leaves
  // them all locked.
  for (const auto& ref : _auctionItems) {
    AuctionItem* item = ref.Get();
    if (!item) continue;
    if (auto* b = item->IncreaseBtn()) b->interactable = false;
    if (auto* g = item->Group()) g->alpha = 0.5f;
  }
  if (!aucItem) return;
  if (auto* b = aucItem->IncreaseBtn()) b->interactable = true;
  if (auto* g = aucItem->Group()) g->alpha = 1;
}

void AuctionScreen::SetTimerLabel(float time) { SetCountdown(_timeLeftText.Get(), AuctionTimerText(time), time); }

}  // namespace wrenchly
