/*
 * Shows what a parked car would bring and carries out its sale in one of three ways. Init has to
 * come first, because it sets _place and _totalPrice, from which GetReward works out each offer.
 * StartSelling records the chosen type; a quick sale then pays at once, a dealer sale goes to the
 * parking place, and an online sale asks for an advertisement. That last sale is paid when the ads
 * manager raises its completion event, which calls Sell with the type recorded earlier.
 */
#include "trade/sell_screen.h"

#include "car/parameters_keeper.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "engine/core/errors.h"
#include "outreach/hx_ads_manager.h"
#include "parking/parking_place.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

void SetText(engine::Text* label, int32_t value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

// Searches the whole world only when the interface has no sell panel. A panel without the
// component gives null, with no wider search.
SellScreen* FindSellScreen(const engine::World& world) {
  GameUi* ui = GameUi::Of(world);
  engine::SceneObject* screen = ui ? ui->SellScreen() : nullptr;
  return screen ? screen->GetComponentInChildren<SellScreen>(true) : world.FindFirst<SellScreen>(true);
}

void SellScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_carName", _carName);
  f("_carImage", _carImage);
  f("_carPrice", _carPrice);
  f("_sparePartCost", _sparePartCost);
  f("_totalCost", _totalCost);
  f("_ebayButton", _ebayButton);
  f("_quickButton", _quickButton);
  f("_waitkButton", _waitkButton);
  f("_sellPrice_1", _sellPrice_1);
  f("_sellPrice_2", _sellPrice_2);
  f("_sellPrice_3", _sellPrice_3);
  f("_totalPrice", _totalPrice);
  f("_currentSellType", _currentSellType);
  f("_worksCost", _worksCost);
}

engine::SceneObject& SellScreen::Panel() const {
  GameUi* ui = GameUi::Of(world());
  engine::SceneObject* panel = ui ? ui->SellScreen() : nullptr;
  return panel ? *panel : gameObject();
}

void SellScreen::Hide() { Panel().SetActive(false); }

// Reads the car through the place each time, so the result is 0 once the place has no car.
int32_t SellScreen::BasePrice() const {
  ParkingPlace* place = _place.Get();
  ParametersKeeper* car = place ? place->CarForOrder() : nullptr;
  return car ? car->BasePrice() : 0;
}

void SellScreen::Awake() {
  if (auto* b = _ebayButton.Get()) b->onClick.AddListener([this] { StartSelling(SellType::Ebay); });
  if (auto* b = _quickButton.Get()) b->onClick.AddListener([this] { StartSelling(SellType::Quick); });
  if (auto* b = _waitkButton.Get()) b->onClick.AddListener([this] { StartSelling(SellType::Dealer); });
  if (auto* b = _backButton.Get()) b->onClick.AddListener([this] { Hide(); });
}

void SellScreen::OnEnable() {
  // The event belongs to the ads manager and not to this screen, so the screen listens only while
  // enabled and OnDisable removes the same pair.
  HxAdsManager::IncentivizedComplited.Add(this, &SellScreen::Sell);
}

void SellScreen::OnDisable() {
  HxAdsManager::IncentivizedComplited.Remove(this, &SellScreen::Sell);
}

// Asked again on each update, because an advertisement can become available or run out while the
// screen is open.
void SellScreen::Update() {
  const bool available = HxAdsManager::IsAvailableRewarded(world());
  if (auto* b = _ebayButton.Get()) {
    b->interactable = available;
    if (auto* group = b->GetComponent<engine::CanvasGroup>()) group->alpha = available ? 1.0f : 0.6f;
  }
}

void SellScreen::Init(ParkingPlace* place) {
  // The panel and this component's object may be two different objects, so both are switched on.
  Panel().SetActive(true);
  gameObject().SetActive(true);
  // Set before GetReward is called below, since that reaches the car through _place.
  _place = place;
  ParametersKeeper* car = place ? place->CarForOrder() : nullptr;
  if (!car) {
    engine::Log::Error("The sell screen was opened for a parking place without a car");
    Hide();
    return;
  }
  // A car with the dealer is sold already; another sale would pay for it twice.
  if (place->IsSelling()) {
    engine::Log::Warning("The car is with the dealer; the sell screen offers it no other sale");
    Hide();
    return;
  }
  // The spare parts are shown but the buyer pays for the car and the work.
  _totalPrice = static_cast<float>(car->BasePrice()) + static_cast<float>(place->SparePartsCost()) -
                static_cast<float>(place->SparePartsCost()) + static_cast<float>(place->WorksCost());
  SetText(_carPrice.Get(), car->BasePrice());
  SetText(_worksCost.Get(), place->WorksCost());
  SetText(_sparePartCost.Get(), place->SparePartsCost());
  SetText(_totalCost.Get(), car->BasePrice() + place->SparePartsCost() - place->SparePartsCost() + place->WorksCost());
  SetText(_sellPrice_1.Get(), GetReward(SellType::Ebay));
  SetText(_sellPrice_2.Get(), static_cast<int32_t>(_totalPrice));
  SetText(_sellPrice_3.Get(), GetReward(SellType::Dealer));
  if (auto* image = _carImage.Get()) image->sprite = car->carSprite;
  if (auto* label = _carName.Get()) label->text = car->ShowedName;
}

// The extra is a share of the car's base price, not of the total, and the cast drops any fraction.
// With a base price of 1000 and a total of 1200, online pays 1300, quick 1200 and the dealer 1400.
int32_t SellScreen::GetReward(SellType sellType) const {
  const float base = static_cast<float>(BasePrice());
  switch (sellType) {
    case SellType::Ebay: return static_cast<int32_t>(_totalPrice + base * 0.1f);
    case SellType::Quick: return static_cast<int32_t>(_totalPrice);
    case SellType::Dealer: return static_cast<int32_t>(_totalPrice + base * 0.2f);
  }
  throw engine::ArgumentOutOfRange("sellType", static_cast<int32_t>(sellType));
}

void SellScreen::StartSelling(SellType sellType) {
  // Recorded first, because Sell and DealerSelling take no type and price the sale by this field.
  _currentSellType = sellType;
  switch (sellType) {
    case SellType::Ebay:
      if (auto* ads = HxAdsManager::Instance(world())) ads->ShowRewarded();
      break;
    case SellType::Quick: Sell(); break;
    case SellType::Dealer: DealerSelling(); break;
    default: throw engine::ArgumentOutOfRange("sellType", static_cast<int32_t>(sellType));
  }
  if (CarSoldAction.HasListeners()) CarSoldAction.Raise();
}

void SellScreen::DealerSelling() {
  // No gold is added here: the reward is worked out now and goes to the place together with the
  // sale.
  if (ParkingPlace* place = _place.Get()) place->StartSelling(GetReward(_currentSellType));
  Hide();
  ShowScreenIn(world(), ScreenType::MainScreen);
}

void SellScreen::Sell() {
  ParkingPlace* place = _place.Get();
  // A sale pays once: an advertisement finishing after the car has gone sells nothing.
  if (!place || !place->CarForOrder()) {
    engine::Log::Warning("Nothing to sell: the parking place holds no car");
    return;
  }
  // The reward must be worked out before SoldNow frees the place, because GetReward reads the base
  // price through the place's car.
  StaticData::SetGold(StaticData::Gold() + GetReward(_currentSellType));
  place->SoldNow();
  Hide();
  ShowScreenIn(world(), ScreenType::MainScreen);
  // Refreshed after the gold has changed, so the labels show the new balance.
  if (auto* ui = GameUi::Of(world())) ui->UpdateGoldLabels();
}

}  // namespace wrenchly
