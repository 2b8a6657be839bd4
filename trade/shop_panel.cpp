/*
 * Draws the card for a selected part and buys a new part of its kind. Init stores the part, the
 * car on the lift and, in mount mode, the fitting loose parts, and UpdatewDetailInfo then draws
 * from that state. _curIndex serves two lists: the arrows move it through the loose parts, while
 * the price and the purchase use it on the shop's templates, limited to their last entry.
 * LateUpdate closes the panel once it no longer belongs to the workshop, and a press on the buy
 * button repeats that check.
 */
#include "trade/shop_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/static_data.h"
#include "core/widgets.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "trade/inventory_screen.h"
#include "trade/part_fit.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

bool InMountMode(const engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  return gm && gm->CurrentGameMode() == GameMode::Mount;
}

// The family must be 0, 1 or 2. Anything else throws, so a list is not built for a part of unknown
// family.
void CheckFamily(const CarPart& part) {
  auto family = static_cast<int32_t>(part.parttype);
  if (family < 0 || family > 2) throw engine::ArgumentOutOfRange("partType", family);
}

}  // namespace

void ShopPanel::Fields(engine::FieldList& f) {
  f("_conditionValueLabel", _conditionValueLabel);
  f("_priceValueLabel", _priceValueLabel);
  f("_nameValueLabel", _nameValueLabel);
  f("_leftArrow", _leftArrow);
  f("_rightArrow", _rightArrow);
  f("_buyButton", _buyButton);
  f("_partImage", _partImage);
  f("_confirmPanel", _confirmPanel);
  f("_okButton", _okButton);
  f("_closeButton", _closeButton);
  f("_curIndex", _curIndex);
}

void Shop::Fields(engine::FieldList& f) { f("_shopItems", _shopItems); }

void ShopPanel::Start() {
  if (auto* b = _leftArrow.Get()) b->onClick.AddListener([this] { MoveLeft(); });
  if (auto* b = _rightArrow.Get()) b->onClick.AddListener([this] { MoveRight(); });
  if (auto* b = _buyButton.Get()) b->onClick.AddListener([this] { OnBuyButtonClick(); });
  // The confirm panel is the one raised when the gold does not cover the price; OK closes it alone
  // and leaves the shop panel open.
  if (auto* b = _okButton.Get())
    b->onClick.AddListener([this] {
      engine::Log::Debug("_confirmPanel false");
      if (auto* panel = _confirmPanel.Get()) panel->SetActive(false);
    });
  if (auto* b = _closeButton.Get()) b->onClick.AddListener([this] { Close(); });
  UpdatewDetailInfo();
}

void ShopPanel::LateUpdate() {
  if (!StillServesTheWorkshop()) Close();
}

void ShopPanel::Close() { gameObject().SetActive(false); }

// The test of _car itself matters: a panel opened over an empty lift holds null, and null would
// otherwise equal an empty lift and keep the panel open.
bool ShopPanel::StillServesTheWorkshop() const {
  CarConstructorCore* core = GameManager::Workshop(world());
  GameUi* ui = GameUi::Of(world());
  return core && _car && core->Car.Get() == _car.Get() && ui && ui->WorkshopScreenOnTop();
}

// In mount mode the given part is only the pattern for finding loose parts; in other modes it is
// itself the part shown. In both cases it becomes _basePart, which decides what the shop offers.
void ShopPanel::Init(ParametersKeeper* /*currentCar*/, CarPart* currentCarPart) {
  if (InMountMode(world())) {
    _partsFromShop.clear();
    for (CarPart* p : GetCarPartFromStorage(currentCarPart)) _partsFromShop.emplace_back(p);
  } else {
    _selectedDetail = currentCarPart;
  }
  _basePart = currentCarPart;
  CarConstructorCore* core = GameManager::Workshop(world());
  _car = core ? core->Car.Get() : nullptr;
  gameObject().SetActive(true);
  // Back to the first entry before drawing, since the new list may be shorter than the last. In
  // mount mode that is the loose part in the best condition.
  _curIndex = 0;
  UpdatewDetailInfo();
}

CarPart* ShopPanel::ShownPart() const {
  if (!InMountMode(world())) return _selectedDetail.Get();
  // Covers the empty list as well, where index 0 is already past the end.
  if (_curIndex < 0 || _curIndex >= static_cast<int32_t>(_partsFromShop.size())) return nullptr;
  return _partsFromShop[static_cast<size_t>(_curIndex)].Get();
}

void ShopPanel::UpdatewDetailInfo() {
  bool mount = InMountMode(world());
  // Only mount mode with no fitting loose part hides the labels. The buy button is still updated
  // below, because a new part can be on offer even then.
  bool shown = !mount || !_partsFromShop.empty();
  for (engine::Component* c : {static_cast<engine::Component*>(_conditionValueLabel.Get()),
                               static_cast<engine::Component*>(_priceValueLabel.Get()),
                               static_cast<engine::Component*>(_nameValueLabel.Get()),
                               static_cast<engine::Component*>(_partImage.Get())})
    if (c) c->SetEnabled(shown);
  // Body parts are not sold: their buy button stays dimmed rather than answer with a refusal.
  if (auto* buy = _buyButton.Get()) buy->interactable = !GetCarPartFromShopList(_basePart.Get()).empty();
  // The labels follow the arrows: in mount mode they show the loose part the arrows point at.
  // The arrows step through loose parts in mount mode; with one offer or none they have
  // nothing to step to.
  const bool several = mount && _partsFromShop.size() > 1;
  // With one loose part both arrows are hidden, since a step would wrap back to the same part.
  SetShownRef(_leftArrow.Get(), several);
  SetShownRef(_rightArrow.Get(), several);
  CarPart* part = ShownPart();
  if (!shown || !part) return;
  // The buy button buys a new part: its condition and its price, not those of the part on the
  // car, which may be the broken one.
  std::vector<CarPart*> offers = GetCarPartFromShopList(_basePart.Get());
  // The index counts loose parts and can pass the end of the templates: at index 4 with two
  // templates, template 1 gives the price. OnBuyButtonClick limits the index in the same way, so
  // the gold is checked against the price shown. The empty test must come first, because clamp
  // needs an upper bound that is not below 0.
  const CarPart* sold = offers.empty() ? nullptr : offers[static_cast<size_t>(
                                                       std::clamp(_curIndex, 0, static_cast<int32_t>(offers.size()) - 1))];
  SetLabel(_conditionValueLabel.Get(), "100%");
  SetLabel(_priceValueLabel.Get(), std::to_string(sold ? sold->Price : part->Price));
  SetLabel(_nameValueLabel.Get(), PartNameInLanguage(world(), part->showedname));
  SetPicture(_partImage.Get(), part->PartSprite());
}

// Steps back and wraps, so with three parts index 0 goes to 2. The empty check must come first, or
// the wrap would give -1 and read outside the list.
void ShopPanel::MoveLeft() {
  if (_partsFromShop.empty()) return;
  if (--_curIndex < 0) _curIndex = static_cast<int32_t>(_partsFromShop.size()) - 1;
  _currentShopPart = _partsFromShop[static_cast<size_t>(_curIndex)];
  UpdatewDetailInfo();
}

// Steps forward and wraps, so with three parts index 2 goes to 0.
void ShopPanel::MoveRight() {
  if (_partsFromShop.empty()) return;
  if (++_curIndex >= static_cast<int32_t>(_partsFromShop.size())) _curIndex = 0;
  _currentShopPart = _partsFromShop[static_cast<size_t>(_curIndex)];
  UpdatewDetailInfo();
}

void ShopPanel::OnBuyButtonClick() {
  engine::Log::Debug("OnBuyButtonClick");
  CarConstructorCore* core = GameManager::Workshop(world());
  CarPart* base = _basePart.Get();
  if (!core || !base) return;
  // A press that reaches a panel left over from another car buys nothing for it.
  if (!StillServesTheWorkshop()) {
    engine::Log::Warning("The shop panel is pressed away from its car in the workshop; nothing bought");
    Close();
    return;
  }
  std::vector<CarPart*> shop = GetCarPartFromShopList(base);
  // The arrows step through loose parts, not shop templates: past the shop list's end the
  // buy button buys the kind's last template rather than nothing.
  int index = std::min(_curIndex, static_cast<int32_t>(shop.size()) - 1);
  // Gold equal to the price is enough. An empty shop list gives index -1, which skips this check
  // and reaches BuyFittingPart as 0.
  if (index >= 0 && StaticData::Gold() < shop[static_cast<size_t>(index)]->Price) {
    if (auto* panel = _confirmPanel.Get()) panel->SetActive(true);
    return;
  }
  // The panel closes only when the purchase reports success; otherwise it stays open on the same
  // part.
  if (core->BuyFittingPart(*base, std::max(index, 0))) gameObject().SetActive(false);
}

std::vector<CarPart*> ShopPanel::GetCarPartFromShopList(CarPart* currentCarPart) const {
  std::vector<CarPart*> out;
  if (!currentCarPart) return out;
  CheckFamily(*currentCarPart);
  if (CarConstructorCore* core = GameManager::Workshop(world())) out = core->ShopTemplatesFor(*currentCarPart);
  return out;
}

std::vector<CarPart*> ShopPanel::GetCarPartFromStorage(CarPart* currentCarPart) const {
  std::vector<CarPart*> out;
  if (!currentCarPart) return out;
  CheckFamily(*currentCarPart);
  CarConstructorCore* core = GameManager::Workshop(world());
  if (!core || currentCarPart->parttype == CarPart::PartType::BodyPart) return out;
  for (const auto& ref : core->InactiveCarParts()) {
    CarPart* p = ref.Get();
    // A part whose object name contains FAKE in capitals is left out.
    if (p && SameFamilyKind(*p, *currentCarPart) && p->gameObject().name().find("FAKE") == std::string::npos)
      out.push_back(p);
  }
  // Sorted before returning, because Init starts at index 0 and so shows the best part first.
  SortByConditionDescending(out);
  return out;
}

}  // namespace wrenchly
