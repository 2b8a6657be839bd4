#include "tutorial/tutorial_copies.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/fake_tutor_elem.h"

namespace wrenchly {

engine::SceneObject& MakeTutorCopy(engine::SceneObject& real, engine::SceneObject& slide, CopyLook look,
                                   const std::function<engine::Component*(engine::SceneObject&)>& behaviour) {
  engine::World& world = real.world();
  engine::SceneObject* copy = nullptr;
  {
    // The clone's creation steps wait until its behaviour is queued to go, so it never wakes.
    engine::World::Construction construction(world);
    copy = &world.Clone(real, &slide, real.transform().position(), engine::Quaternion::Identity());
    // The callback may return null, and then nothing is taken off the clone.
    if (engine::Component* own = behaviour(*copy)) world.Destroy(*own);
    copy->SetActive(true);
  }
  if (look.localScale) copy->transform().SetLocalScale(*look.localScale);
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    const auto* base = real.GetComponent<engine::RectTransform>();
    // With both anchors on one corner the size delta is the size itself. The size comes from the
    // caller, else from the real element, else stays as cloned.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = look.size ? *look.size : (base ? base->Size() : rect->sizeDelta);
  }
  // Init places the copy at once and PlaceOver keeps the size it finds, so the scale and size must
  // be set before this.
  copy->AddComponent<FakeTutorElem>().Init(&real);
  return *copy;
}

// Null in gives null out without a log line; only an index outside the existing children is warned
// about. Hidden children count here, unlike in SlideFocus.
engine::SceneObject* ChildAt(engine::SceneObject* o, int index) {
  if (!o) return nullptr;
  if (index < 0 || index >= o->transform().childCount()) {
    engine::Log::Warningf("Tutorial: '{}' has no child {}", o->name(), index);
    return nullptr;
  }
  return &o->transform().GetChild(index).gameObject();
}

void CopyPicture(engine::SceneObject* from, engine::SceneObject* to) {
  auto* a = from ? from->GetComponent<engine::Image>() : nullptr;
  auto* b = to ? to->GetComponent<engine::Image>() : nullptr;
  if (a && b) b->overrideSprite = a->ShownSprite();
}

void CopyText(engine::SceneObject* from, engine::SceneObject* to) {
  auto* a = from ? from->GetComponent<engine::Text>() : nullptr;
  auto* b = to ? to->GetComponent<engine::Text>() : nullptr;
  if (a && b) b->text = a->text;
}

// The listener is added to those the button already has. When there is no button the callback is
// dropped with a warning, and the caller gets null.
engine::Button* OnClickOf(engine::SceneObject* o, std::function<void()> onClick) {
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.AddListener(std::move(onClick));
  else engine::Log::Warningf("Tutorial: '{}' has no button", o ? o->name() : std::string("(none)"));
  return button;
}

// Runs the button's listeners directly, with no pointer event involved; null does nothing.
void RaiseClick(engine::Button* button) {
  if (button) button->onClick.Invoke();
}

}  // namespace wrenchly
