#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/gui.h"

namespace engine {
namespace {

// Only the direct parent is examined: a canvas whose parent has no RectTransform is a root,
// whatever lies further up.
bool IsRootCanvas(const Canvas& c) {
  const Transform* p = c.transform().parent();
  return !(p && p->gameObject().GetComponent<RectTransform>());
}

// Where an object stands in hierarchy order: its sibling indices from the root down, which
// compare as the scene's depth-first walk meets the objects.
std::vector<int> HierarchyPlace(const Transform& t) {
  std::vector<int> place;
  for (const Transform* at = &t; at; at = at->parent()) place.push_back(at->GetSiblingIndex());
  std::reverse(place.begin(), place.end());
  return place;
}

// False when a scroll view above the object clips the point away.
bool InsideClips(const SceneObject& o, Vector2 p) {
  // The walk starts at the parent, so a scroll view does not clip itself, and with nested views
  // the point must lie inside each enabled one.
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->enabled())
      if (auto* rt = t->gameObject().GetComponent<RectTransform>(); rt && !rt->ScreenRect().Contains(p)) return false;
  return true;
}

}  // namespace

EventSystem& EventSystem::Install(World& world) {
  if (EventSystem* e = Current(world)) return *e;
  return world.CreateObject("EventSystem").AddComponent<EventSystem>();
}

EventSystem* EventSystem::Current(const World& world) {
  static SceneInstance<EventSystem> instance;
  EventSystem* e = instance.Get(world);
  // The cached instance is shared by all worlds in the process, so one that belongs to another
  // world is dropped and looked up afresh.
  if (e && &e->world() != &world) {
    instance = {};
    e = instance.Get(world);
  }
  return e;
}

void EventSystem::Awake() {
  // The handler captures this, so the token is kept for OnDestroy to unhook it before the object
  // goes.
  inputToken_ = world().onInputPhase.Add([this] { ProcessInput(); });
  renderToken_ = world().onRender.Add([] { Gui::BeginFrame(); });
}

void EventSystem::OnDestroy() {
  world().onInputPhase.Remove(inputToken_);
  world().onRender.Remove(renderToken_);
}

const EventSystem::WidgetLists& EventSystem::Lists() const {
  if (lists_.structure != world().StructureChanges() || lists_.world != world().Serial()) {
    lists_ = {world().StructureChanges(), world().Serial(), {}, {}};
    for (Canvas* c : world().FindAllOf<Canvas>(false))
      if (c->enabled() && IsRootCanvas(*c)) lists_.canvases.emplace_back(c);
    for (Dropdown* d : world().FindAllOf<Dropdown>(false)) lists_.dropdowns.emplace_back(d);
  }
  return lists_;
}

// Lowest sorting order first; equal orders keep hierarchy order. Both change without a change
// of the scene's structure (a field set, a panel brought to the front), so the order is taken
// afresh on every call.
std::vector<Canvas*> EventSystem::RootCanvases() const {
  std::vector<std::pair<std::vector<int>, Canvas*>> placed;
  for (const Ref<Canvas>& ref : Lists().canvases)
    if (Canvas* c = ref.Get()) placed.emplace_back(HierarchyPlace(c->transform()), c);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  for (auto& [place, c] : placed) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) const {
  std::vector<Graphic*> hits;
  for (Canvas* canvas : RootCanvases()) {
    std::vector<Graphic*> inCanvas;
    canvas->gameObject().VisitHierarchy(false, [&](const SceneObject& o) {
      for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->raycastTarget || !g->enabled()) continue;
        auto* rt = g->rectTransform();
        if (!rt || !rt->ScreenRect().Contains(p)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(o) || !InsideClips(o, p)) continue;
        inCanvas.push_back(g);
      }
      return true;
    });
    hits.insert(hits.end(), inCanvas.begin(), inCanvas.end());
  }
  // Drawn later means drawn on top: the last graphic of the highest canvas comes first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Dropdown* EventSystem::OpenDropdown() const {
  for (const Ref<Dropdown>& ref : Lists().dropdowns)
    if (Dropdown* d = ref.Get(); d && d->expanded()) return d;
  return nullptr;
}

bool EventSystem::IsPointerOverWidget(Vector2 p) const {
  // List items are painted straight from the options and are not graphics, so RaycastAll cannot
  // report them.
  if (Dropdown* d = OpenDropdown(); d && d->ItemAt(p) >= 0) return true;
  return !RaycastAll(p).empty();
}

bool EventSystem::IsPointerOverWidget() const {
  const Input& in = const_cast<EventSystem*>(this)->world().input();
  if (IsPointerOverWidget(in.MousePosition())) return true;
  return std::any_of(in.Touches().begin(), in.Touches().end(), [&](const Touch& t) { return IsPointerOverWidget(t.position); });
}

std::optional<Vector2> EventSystem::WidgetCentre(const SceneObject& object) const {
  if (!object.activeInHierarchy()) return std::nullopt;
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt || !rt->RootCanvas()) return std::nullopt;
  return rt->ScreenRect().center();
}

void EventSystem::ProcessInput() {
  if (!isActiveAndEnabled()) return;
  // Hit tests read screen rectangles, so layout has to be current before the pointer is handled.
  layoutRoots_.RebuildAll(world());
  Input& in = world().input();
  Vector2 p = in.MousePosition();
  if (in.GetMouseButtonDown(0)) PointerDown(p);
  if (in.GetMouseButton(0)) PointerHeld(p);
  if (in.GetMouseButtonUp(0)) PointerUp(p);
  if (in.ScrollDelta() != 0) Scroll(p, in.ScrollDelta());
  Keyboard();
  // Updated last, so that PointerHeld can measure the movement since the previous frame.
  lastPointer_ = p;
}

void EventSystem::PointerDown(Vector2 p) {
  pressed_ = nullptr;
  dragScroll_ = nullptr;
  dragging_ = false;
  pressStart_ = lastPointer_ = p;
  // An open list takes the press: an item chooses, anywhere else closes it.
  if (Dropdown* open = OpenDropdown()) {
    // The item is looked up while the list is still open. pressed_ stays null on this path, so the
    // release clicks nothing, and a press that merely closes the list still counts as one on a
    // widget.
    int item = open->ItemAt(p);
    open->Hide();
    if (item >= 0) open->SetValue(item);
    pressOnWidget_ = true;
    return;
  }
  auto hits = RaycastAll(p);
  pressOnWidget_ = !hits.empty();
  Selectable* target = nullptr;
  if (!hits.empty()) {
    SceneObject& top = hits.front()->gameObject();
    // A label inside a button finds the button through its parents. A top graphic without a
    // control still blocks what is behind it, and a locked control takes no press but can still
    // start a scroll drag.
    target = top.GetComponentInParent<Selectable>();
    if (target && !target->IsInteractable()) target = nullptr;
    dragScroll_ = top.GetComponentInParent<ScrollRect>();
  }
  if (InputField* f = focused_.Get(); f && f != target) {
    // Focus is cleared before EndEdit, so code run by it already sees no focused field. Pressing
    // the focused field again skips this and keeps the edit going.
    focused_ = nullptr;
    f->EndEdit();
  }
  pressed_ = target;
  if (target) target->SetPressed(true);
}

void EventSystem::PointerHeld(Vector2 p) {
  ScrollRect* scroll = dragScroll_.Get();
  // With the threshold at 10, moving by (6, 8) is exactly 10 and still a click; (6, 9) is about
  // 10.8 and becomes a drag. The control is then let go, so its release makes no click. Without a
  // scroll view no drag starts.
  if (scroll && !dragging_ && Vector2::Distance(p, pressStart_) > dragThreshold) {
    dragging_ = true;
    if (Selectable* s = pressed_.Get()) s->SetPressed(false);
    pressed_ = nullptr;
  }
  if (dragging_ && scroll) {
    auto* rt = scroll->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    float k = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels become canvas units: 30 pixels at a scale factor of 1.5 scroll by 20.
    scroll->ScrollBy((p.y - lastPointer_.y) / k);
  }
}

void EventSystem::PointerUp(Vector2 p) {
  Selectable* s = pressed_.Get();
  // Press state is cleared before any listener or control runs, so they see the press as finished.
  pressed_ = nullptr;
  dragScroll_ = nullptr;
  pressOnWidget_ = false;
  if (!s) return;
  s->SetPressed(false);
  if (dragging_ || !s->IsInteractable()) return;
  // A click counts when the pointer comes up over the same control it went down on.
  auto hits = RaycastAll(p);
  if (hits.empty() || hits.front()->gameObject().GetComponentInParent<Selectable>() != s) return;
  if (auto* field = dynamic_cast<InputField*>(s)) focused_ = field;
  // A listener may destroy the control, so it is held by reference and looked up again before the
  // click is delivered.
  Ref<Selectable> clicked = s;
  if (onControlClicked.HasListeners()) onControlClicked.Raise(*s);
  if (Selectable* still = clicked.Get()) still->OnPointerClick(p);
}

void EventSystem::Scroll(Vector2 p, float delta) {
  auto hits = RaycastAll(p);
  if (hits.empty()) return;
  if (ScrollRect* s = hits.front()->gameObject().GetComponentInParent<ScrollRect>())
    s->ScrollBy(-delta * s->scrollSensitivity);
}

void EventSystem::Keyboard() {
  InputField* f = focused_.Get();
  // Taken each time, even with no field focused, so that old typing does not land in a field
  // focused later. A moved-from string has unspecified contents, hence the clear.
  std::string typed = std::move(typed_);
  typed_.clear();
  if (!f || !f->isActiveAndEnabled()) {
    focused_ = nullptr;
    return;
  }
  Input& in = world().input();
  if (!typed.empty()) f->Type(typed);
  if (in.GetKeyDown("backspace")) f->Backspace();
  if (in.GetKeyDown("return") || in.GetKeyDown("enter") || in.GetKeyDown("escape")) {
    focused_ = nullptr;
    f->EndEdit();
  }
}

}  // namespace engine
