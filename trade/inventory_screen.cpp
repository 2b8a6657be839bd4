/*
 * Fills a list with one card per part found under the workshop's garage object, lets the filter
 * buttons show or hide cards, and sells a part after a yes or no. Init runs when the screen is
 * enabled and Clear when it is disabled, so _inventoryItems is rebuilt from the garage at each
 * opening. A card's sell button raises SellPart, which leads to ShowConfirmPanel; a yes removes
 * the card, hands the part to the workshop and lays the list out again. Filtering changes only the
 * active state of the cards, while the list keeps them.
 */
#include "trade/inventory_screen.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/widgets.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "trade/part_condition.h"
#include "trade/part_fit.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

void ShowCard(InventoryItem& item, bool shown) { item.gameObject().SetActive(shown); }

}  // namespace

void InventoryItem::Fields(engine::FieldList& f) {
  f("_conditionValueLabel", _conditionValueLabel);
  f("_brokenBadge", _brokenBadge);
  f("_nameValueLabel", _nameValueLabel);
  f("_priceValueLabel", _priceValueLabel);
  f("_renderImage", _renderImage);
  f("_sellButton", _sellButton);
  f("_carPart", _carPart);
}

// The part is stored even when it is null, but then the labels, picture and button stay as they
// were.
void InventoryItem::Init(CarPart* carPart) {
  _carPart = carPart;
  if (!carPart) return;
  ShowPartCondition(_conditionValueLabel.Get(), _brokenBadge.Get(), *carPart);
  SetLabel(_nameValueLabel.Get(), PartNameInLanguage(world(), carPart->showedname));
  SetLabel(_priceValueLabel.Get(), SaleValueText(carPart->Condition(), carPart->Price));
  SetPicture(_renderImage.Get(), carPart->PartSprite());
  if (auto* b = _sellButton.Get()) {
    // Clearing first lets Init run again on the same card without one press raising SellPart
    // twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] {
      if (SellPart.HasListeners()) SellPart.Raise(this);
    });
  }
}

void InventoryScreen::Fields(engine::FieldList& f) {
  f("_backButton", _backButton);
  f("_inventoryItemTemplate", _inventoryItemTemplate);
  f("_container", _container);
  f("_allDetails", _allDetails);
  f("_engine", _engine);
  f("_gearBox", _gearBox);
  f("_brakes", _brakes);
  f("_suspension", _suspension);
  f("_clutch", _clutch);
  f("_wheels", _wheels);
  f("_exhaust", _exhaust);
  f("_thisCarToggle", _thisCarToggle);
  f("_scrollRect", _scrollRect);
  f("_onlyThisCar", _onlyThisCar);
  f("_currentNode", _currentNode);
  f("_confirmPanel", _confirmPanel);
  f("_yesButton", _yesButton);
  f("_noButton", _noButton);
  f("_partImage", _partImage);
  f("_emptyLabel", _emptyLabel);
}

void InventoryScreen::Awake() {
  _inventoryItems.clear();
  if (auto* b = _backButton.Get()) b->onClick.AddListener([this] { gameObject().SetActive(false); });
  if (auto* b = _allDetails.Get()) b->onClick.AddListener([this] { Sort(); });
  const std::pair<engine::Ref<engine::Button>*, CarPart::Node> filters[] = {
      {&_engine, CarPart::Node::Engine},   {&_gearBox, CarPart::Node::Gearbox}, {&_brakes, CarPart::Node::Brakes},
      {&_suspension, CarPart::Node::Suspension}, {&_clutch, CarPart::Node::Clutch},
      {&_wheels, CarPart::Node::Wheels},   {&_exhaust, CarPart::Node::Exhaust}};
  // The init capture copies the node into the listener, which lives on after this local array is
  // gone.
  for (const auto& [button, node] : filters)
    if (auto* b = button->Get()) b->onClick.AddListener([this, node = node] { Sort(node); });
  // The switch flips the flag on every change, whatever the toggle now reads; nothing is
  // filtered until a filter button is pressed.
  if (auto* t = _thisCarToggle.Get()) t->onValueChanged.AddListener([this](bool) { _onlyThisCar = !_onlyThisCar; });
}

// Appends cards without removing earlier ones, so Clear has to run between two calls. OnEnable and
// OnDisable keep that pairing.
void InventoryScreen::Init() {
  CarConstructorCore* core = GameManager::Workshop(world());
  // The this-car switch is offered only while a car stands in the workshop, since there is nothing
  // to compare parts with otherwise.
  if (auto* t = _thisCarToggle.Get()) t->gameObject().SetActive(core && core->Car);
  // Kept for the filters, which compare parts with this car until the next Init.
  curCar = core ? core->ParamsKeeper() : nullptr;
  engine::SceneObject* container = _container.Get();
  engine::SceneObject* card = _inventoryItemTemplate.Get();
  // The empty text still has to be brought up to date when no card can be made.
  if (!core || !core->GarageGO || !container || !card) return UpdateEmptyText();
  CardNames names;
  for (CarPart* part : core->GarageGO->GetComponentsInChildren<CarPart>(true)) {
    if (part->IsFake()) continue;
    engine::SceneObject& copy = world().Clone(*card, container);
    copy.SetName(names.Next(part->gameObject().name()));
    copy.SetActive(true);
    // Gives the copy unit scale inside the container, whatever scale the template has.
    copy.transform().SetLocalScale({1, 1, 1});
    auto* item = copy.GetComponent<InventoryItem>();
    if (!item) continue;
    // The card passes itself through the event, which is how the single confirm panel learns which
    // part is meant.
    item->SellPart.Add(this, &InventoryScreen::ShowConfirmPanel);
    item->Init(part);
    _inventoryItems.emplace_back(item);
  }
  RefreshLayout();
}

// Looks at the active flag of the cards and not at the size of the list, because a filter can hide
// every card while the list still holds them.
void InventoryScreen::UpdateEmptyText() {
  engine::SceneObject* label = _emptyLabel.Get();
  if (!label) return;
  bool any = std::any_of(_inventoryItems.begin(), _inventoryItems.end(),
                         [](const engine::Ref<InventoryItem>& r) { return r.Get() && r->gameObject().activeSelf(); });
  label->SetActive(!any);
}

// Opens the panel and ties both answers to this one card. The picture is set from the card's part,
// or from an empty name when the card has none.
void InventoryScreen::ShowConfirmPanel(InventoryItem* item) {
  if (!item) return;
  SetPicture(_partImage.Get(), item->Part() ? item->Part()->PartSprite() : std::string());
  if (auto* panel = _confirmPanel.Get()) panel->SetActive(true);
  engine::Button* yes = _yesButton.Get();
  engine::Button* no = _noButton.Get();
  // The answers belong to this opening only.
  auto unbind = [yes, no] {
    if (yes) yes->onClick.RemoveAllListeners();
    if (no) no->onClick.RemoveAllListeners();
  };
  // An earlier opening may have ended without an answer. Its listeners must go first, or one yes
  // would sell that earlier part as well.
  unbind();
  // Held as a reference and looked up again at the press, because the card may have gone while the
  // panel was open.
  engine::Ref<InventoryItem> chosen = item;
  if (yes)
    yes->onClick.AddListener([this, chosen, unbind] {
      unbind();
      if (auto* panel = _confirmPanel.Get()) panel->SetActive(false);
      InventoryItem* it = chosen.Get();
      if (!it) return;
      // Read before the card is removed, because the sale below still needs the part.
      CarPart* part = it->Part();
      RemoveInventoryItem(it);
      CarConstructorCore* core = GameManager::Workshop(world());
      if (core && part) {
        core->SellPart(part);
        if (auto* sound = core->Buy.Get()) sound->Play();
      }
      // The remaining cards close up at once, so the next press lands on the card drawn there.
      RefreshLayout();
      // Tests the count after the removal: going from four cards to three moves the scroll
      // position to 1, the top, while going from three to two leaves it alone.
      if (_inventoryItems.size() == 3)
        if (auto* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    });
  if (no)
    no->onClick.AddListener([this, unbind] {
      if (auto* panel = _confirmPanel.Get()) panel->SetActive(false);
      unbind();
    });
}

// Turns cards on and never off, so a caller that narrows the list must hide the cards first, as
// Sort(nodeType) does. The test is a plain function pointer, so the lambdas passed in capture
// nothing and get the screen as an argument.
void InventoryScreen::ShowWhere(bool (*test)(const CarPart&, const InventoryScreen&)) {
  for (const auto& ref : _inventoryItems)
    if (InventoryItem* item = ref.Get())
      if (CarPart* part = item->Part(); part && test(*part, *this)) ShowCard(*item, true);
}

void InventoryScreen::Sort(CarPart::Node nodeType) {
  // Stored before ShowWhere runs, because the tests read the node from the screen.
  _currentNode = nodeType;
  for (const auto& ref : _inventoryItems)
    if (InventoryItem* item = ref.Get()) ShowCard(*item, false);
  if (_onlyThisCar)
    ShowWhere([](const CarPart& p, const InventoryScreen& s) {
      return p.NodeType() == s._currentNode && BelongsToCar(p, s.curCar.Get());
    });
  else
    ShowWhere([](const CarPart& p, const InventoryScreen& s) { return p.NodeType() == s._currentNode; });
  RefreshLayout();
}

// Leaves _currentNode at the last node chosen, and Sort(bool) still goes by that node.
void InventoryScreen::Sort() {
  if (_onlyThisCar)
    ShowWhere([](const CarPart& p, const InventoryScreen& s) { return BelongsToCar(p, s.curCar.Get()); });
  else
    ShowWhere([](const CarPart&, const InventoryScreen&) { return true; });
  RefreshLayout();
}

void InventoryScreen::Sort(bool thisCar) {
  _onlyThisCar = thisCar;
  for (const auto& ref : _inventoryItems)
    if (InventoryItem* item = ref.Get()) ShowCard(*item, false);
  CarConstructorCore* core = GameManager::Workshop(world());
  ParametersKeeper* car = core ? core->ParamsKeeper() : nullptr;
  for (const auto& ref : _inventoryItems) {
    InventoryItem* item = ref.Get();
    CarPart* p = item ? item->Part() : nullptr;
    // A match in any of the three type strings is enough here, whereas BelongsToCar reads only the
    // string of the part's own family. The car is read anew from the workshop instead of from
    // curCar, and without one every card stays hidden.
    if (p && car && p->NodeType() == _currentNode &&
        (p->BodyType == car->CarName || p->SuspensionType == car->CarName || p->EngineType == car->CarName))
      ShowCard(*item, true);
  }
  if (auto* grid = _container ? _container->GetComponent<engine::GridLayoutGroup>() : nullptr) {
    grid->SetEnabled(false);
    grid->SetEnabled(true);
  }
  UpdateEmptyText();
}

void InventoryScreen::RefreshLayout() {
  // The nearest enclosing layout of the list, rebuilt at once so the cards close up.
  engine::RectTransform* root = GetComponent<engine::RectTransform>();
  // Climbs from the container through its parents, remembering the last rect met, and stops at the
  // first that also has a grid or vertical layout. If the container itself is a grid, the
  // container is rebuilt; if no layout is found on the way up, the topmost rect is. Without a
  // container the screen's own rect is used.
  for (engine::Transform* t = _container ? &_container->transform() : nullptr; t; t = t->parent())
    if (auto* rect = t->gameObject().GetComponent<engine::RectTransform>()) {
      root = rect;
      if (t->gameObject().GetComponent<engine::GridLayoutGroup>() ||
          t->gameObject().GetComponent<engine::VerticalLayoutGroup>())
        break;
    }
  if (root) {
    engine::Log::Debugf("Rebuild layout {}", root->gameObject().name());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  }
  if (auto* grid = _container ? _container->GetComponent<engine::GridLayoutGroup>() : nullptr) {
    // Switching the grid off and on makes it arrange its children afresh.
    grid->SetEnabled(false);
    grid->SetEnabled(true);
  }
  // Comes at the end of each filter and sale too, so the empty text follows whatever they have
  // just shown or hidden.
  UpdateEmptyText();
}

// Destroys the cards and then empties the list, so the next Init starts from nothing.
void InventoryScreen::Clear() {
  for (const auto& ref : _inventoryItems)
    if (InventoryItem* item = ref.Get()) world().Destroy(item->gameObject());
  _inventoryItems.clear();
}

// Takes the card out of the list before destroying it, so a later UpdateEmptyText does not count
// it. The layout is not refreshed here; the caller does that.
void InventoryScreen::RemoveInventoryItem(InventoryItem* part) {
  if (!part) return;
  std::erase_if(_inventoryItems, [part](const engine::Ref<InventoryItem>& r) { return r.Get() == part; });
  // Out of the layout now; the object itself goes at the end of the frame.
  part->gameObject().SetActive(false);
  world().Destroy(part->gameObject());
}

}  // namespace wrenchly
