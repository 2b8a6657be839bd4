#pragma once
// The event system: each frame, right after input is read, it lays out the widgets, finds the
// widgets under the pointer and turns presses into clicks, drags into scrolling and typed text
// into text-field edits. Game code asks it whether a widget lies under the pointer before it
// lets a touch reach the 3D scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"

namespace engine {

class EventSystem : public Component {
  WRENCHLY_COMPONENT(EventSystem)
 public:
  float dragThreshold = 10;  // screen pixels a press may move and still be a click
  void Fields(FieldList& f) override { f("dragThreshold", dragThreshold); }

  // The world's event system, made on first use (one per world).
  static EventSystem& Install(World& world);
  static EventSystem* Current(const World& world);

  // The widgets that take the pointer at a screen point, top-most first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  // True when a widget (or an open drop-down list) takes the pointer at this point.
  bool IsPointerOverWidget(Vector2 screen) const;
  // The pointer, or any finger, is over a widget.
  bool IsPointerOverWidget() const;
  // The centre of a shown widget's rectangle in screen pixels; empty for anything else.
  std::optional<Vector2> WidgetCentre(const SceneObject& object) const;

  // Text typed in the window since the last frame (UTF-8); it goes to the focused text field.
  void FeedText(std::string utf8) { typed_ += utf8; }
  InputField* focusedField() const { return focused_.Get(); }
  // True while a press that began on a widget is held.
  bool pressOnWidget() const { return pressOnWidget_; }
  // Raised for every click the pointer makes on an interactable control, before the control
  // acts on it (a click sound, say).
  Event<Selectable&> onControlClicked;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ProcessInput();
  void PointerDown(Vector2 p);
  void PointerHeld(Vector2 p);
  void PointerUp(Vector2 p);
  void Scroll(Vector2 p, float delta);
  void Keyboard();
  Dropdown* OpenDropdown() const;

  // The root canvases and the dropdowns shown, looked for through the scene again only once
  // something came, went, showed, hid or changed parent: the pointer is tested against the
  // widgets several times a frame (the camera asks whether it is over one before it moves).
  struct WidgetLists {
    uint64_t structure = ~0ull, world = 0;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Dropdown>> dropdowns;
  };
  const WidgetLists& Lists() const;
  std::vector<Canvas*> RootCanvases() const;
  mutable WidgetLists lists_;

  EventToken inputToken_, renderToken_;
  LayoutRoots layoutRoots_;
  Ref<Selectable> pressed_;
  Ref<ScrollRect> dragScroll_;
  Ref<InputField> focused_;
  Vector2 pressStart_, lastPointer_;
  bool dragging_ = false;
  bool pressOnWidget_ = false;
  std::string typed_;
};

}  // namespace engine
