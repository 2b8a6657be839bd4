#pragma once
// The auction screen: the open auction's remaining time and one card per lot. A card shows the
// car, the bid, the chance, the estimated sale price and profit and the rival bidders, and its
// raise button places a bid; the screen's buy button then resolves the lot.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "auctions/auction.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace wrenchly {

class AuctionItem : public engine::Component {
  WRENCHLY_COMPONENT(AuctionItem)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fills the card for a lot: open, bright and ready for a bid.
  void Init(AuctionSlot& slot);
  // Refreshes the card after a bid; switches the raise button off when one more step would
  // leave no profit.
  void UpdateInfo(AuctionSlot& slot);
  // Shows the win or the lose panel in place of the lot's information.
  void OnTheEnd(bool win);
  void Init(const std::string& _carName, const std::string& _carSprite, int _price, float _chance);
  void UpdateInteractable();

  engine::Image* CarSprite() const { return _carSprite.Get(); }
  engine::Text* CarName() const { return _carDisplayName.Get(); }
  float Chance() const { return _chance; }
  // Stores the chance kept to [0, 1] and writes it as a whole percent.
  void SetChance(float chance);
  int32_t Price() const { return _price; }
  void SetPrice(int32_t p) { _price = p; }
  engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }
  engine::Button* IncreaseBtn() const { return _increaseBtn.Get(); }
  engine::Button* Parking() const { return _parking.Get(); }
  // The lot this card shows: its index among its parent's children, after the two leading ones.
  int LotIndex() const;

  engine::Event<Auction*> auc;

 private:
  void FillCommon(const AuctionSlot& slot);
  void WriteBidAndChance(const AuctionSlot& slot);

  engine::Ref<engine::Image> _carSprite;
  engine::Ref<engine::Text> _carDisplayName, _chanceText, _priceText, _estimatedCostText, _estimatedProfitText,
      _biddersValue;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Button> _increaseBtn, _parking;
  engine::Ref<engine::SceneObject> _infoContainer, _winContainer, _loseContainer;
  float _chance = 0;
  int32_t _price = 0;
};

class AuctionScreen : public engine::Component {
  WRENCHLY_COMPONENT(AuctionScreen)
 public:
  void Fields(engine::FieldList& f) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Locks and dims every card but `aucItem`.
  void DisableSlots(AuctionItem* aucItem);
  // "00h 02m 05s": whole days are not counted, the fraction of a second is dropped.
  void SetTimerLabel(float time);
  void Init() {}
  void GenerateRandomCars() {}

  const std::vector<engine::Ref<AuctionItem>>& AuctionItems() const { return _auctionItems; }
  AuctionItem* Item(int index) const;
  engine::Button* BuyButton() const { return _buyButton.Get(); }
  engine::Button* BackButton() const { return _backButton.Get(); }
  engine::Text* TimeLeftText() const { return _timeLeftText.Get(); }
  // A bid that would leave less money than the lot's parts cost asks first; `bid` places it.
  // Without the confirmation panel the bid goes through at once.
  void AskBeforeBid(int32_t moneyAfter, int32_t partsCost, std::function<void()> bid);
  engine::SceneObject* BidConfirm() const { return _bidConfirm.Get(); }

  engine::Event<> AuctionOpened;

 private:
  std::vector<engine::Ref<AuctionItem>> _auctionItems;
  engine::Ref<engine::Text> _timeLeftText;
  engine::Ref<engine::Button> _buyButton, _backButton;
  engine::Ref<engine::SceneObject> _bidConfirm;
  engine::Ref<engine::Text> _bidConfirmMoney, _bidConfirmParts;
  engine::Ref<engine::Button> _bidConfirmYes, _bidConfirmNo;
  std::function<void()> _pendingBid;
};

// The auction screen component of the world's interface, when there is one.
AuctionScreen* FindAuctionScreen(const engine::World& world);
std::string AuctionTimerText(float time);

}  // namespace wrenchly
