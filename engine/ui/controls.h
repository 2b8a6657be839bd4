#pragma once
// Controls that react to the pointer: button, toggle, drop-down list and text field. Handlers
// added in code are not fields: a cloned button starts with no handlers, as a copy should.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphics.h"

namespace engine {

// Handlers of a control's event: add one, remove all, raise. Raising works on a copy, so a
// handler may remove every handler (a screen closing itself) while it runs.
template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t ListenerCount() const { return handlers_.size(); }
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.45f};
  void Fields(FieldList& f) override {
    f("interactable", interactable);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
  }
  // Interactable itself and not locked by a canvas group above it, and shown.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint the control's own graphic gets in its current state.
  Color StateTint() const;

  // The event system's side.
  virtual void OnPointerClick(Vector2 /*screen*/) {}
  void SetPressed(bool on) { pressed_ = on; }

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
  WRENCHLY_COMPONENT(Button)
 public:
  UiEvent<> onClick;
  void OnPointerClick(Vector2) override;
};

class Toggle : public Selectable {
  WRENCHLY_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Ref<SceneObject> checkmark;  // shown while on
  UiEvent<bool> onValueChanged;
  void Fields(FieldList& f) override {
    Selectable::Fields(f);
    f("isOn", isOn);
    f("checkmark", checkmark);
  }
  void Awake() override { ShowCheckmark(); }
  // Sets the value; raises onValueChanged when it changes (unless `notify` is false).
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(Vector2) override { SetIsOn(!isOn); }

 private:
  void ShowCheckmark();
};

// A closed drop-down shows the chosen option; a click opens the list below it, a click on an
// item chooses it, a click anywhere else closes the list.
class Dropdown : public Selectable {
  WRENCHLY_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Text> captionText;  // shows the chosen option, when set
  float itemHeight = 40;  // canvas units
  UiEvent<int> onValueChanged;
  void Fields(FieldList& f) override {
    Selectable::Fields(f);
    f("options", options);
    f("value", value);
    f("captionText", captionText);
    f("itemHeight", itemHeight);
  }
  void Awake() override { RefreshCaption(); }
  void SetValue(int v, bool notify = true);
  bool expanded() const { return expanded_; }
  void Show() { expanded_ = !options.empty(); }
  void Hide() { expanded_ = false; }
  // The screen rectangle of item `i` of the open list (stacked below the control).
  Rect ItemScreenRect(int i) const;
  // The item under a screen point while open; -1 for none.
  int ItemAt(Vector2 screen) const;
  void OnPointerClick(Vector2) override;
  void RefreshCaption();

 private:
  bool expanded_ = false;
};

enum class InputContent { Standard, IntegerNumber, DecimalNumber };
WRENCHLY_ENUM_NAMES(InputContent, "Standard", "IntegerNumber", "DecimalNumber")

// A one-line text field: a click focuses it, typed text goes in, Backspace deletes the last
// character, Return (or a click elsewhere) ends the edit.
class InputField : public Selectable {
  WRENCHLY_COMPONENT(InputField)
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit; counts characters, not bytes
  InputContent contentType = InputContent::Standard;
  float fontSize = 20;
  Color textColor = Color::FromHex("#F2F4F7");
  Color placeholderColor = Color::FromHex("#A9B4C2");
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  void Fields(FieldList& f) override {
    Selectable::Fields(f);
    f("text", text);
    f("placeholder", placeholder);
    f("characterLimit", characterLimit);
    f("contentType", contentType);
    f("fontSize", fontSize);
    f("textColor", textColor);
    f("placeholderColor", placeholderColor);
  }
  bool isFocused() const { return focused_; }
  void OnPointerClick(Vector2) override { focused_ = true; }
  // Typed characters (UTF-8); those the content type does not allow are dropped.
  void Type(std::string_view utf8);
  void Backspace();
  void EndEdit();
  void SetText(std::string value);

 private:
  bool focused_ = false;
};

}  // namespace engine
