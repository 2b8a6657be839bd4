#pragma once
// Sits on a tutorial copy and keeps it where the real element it stands for is: every frame the
// copy moves to the element's position (a widget: its pivot on the canvas). Once the element is
// gone (a parking card when the parking screen hides), the copy stays where it last was.
#include "engine/scene/scene.h"

namespace wrenchly {

class FakeTutorElem : public engine::Component {
  WRENCHLY_COMPONENT(FakeTutorElem)
 public:
  void Fields(engine::FieldList& f) override { f("_baseObject", _baseObject); }
  void Init(engine::SceneObject* baseObj);
  void Update() override { Follow(); }
  void Follow();
  engine::SceneObject* BaseObject() const { return _baseObject.Get(); }

 private:
  engine::Ref<engine::SceneObject> _baseObject;
};

// Puts `widget` (or, without rectangles, the object) at `target`'s position, keeping its size.
void PlaceOver(engine::SceneObject& widget, const engine::SceneObject& target);

}  // namespace wrenchly
