/*
 * Holds the state changes behind the pointer controls and the text field. Clicks and typed text
 * arrive through the On... and Type methods, which store the new value and refresh what shows it
 * before they raise the control's event, so handlers see the finished state. Toggle and Dropdown
 * can be set without raising the event.
 */
#include "engine/ui/controls.h"

#include <algorithm>

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Color Selectable::StateTint() const {
  // Checked first, so a locked control looks disabled even while pressed.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerClick(Vector2) { onClick.Invoke(); }

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  ShowCheckmark();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheckmark() {
  if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn);
}

// With three options, 7 becomes 2 and -1 becomes 0; with none, the value is 0. The caption is
// refreshed even when the value stays, since the option texts may have changed.
void Dropdown::SetValue(int v, bool notify) {
  int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  bool changed = clamped != value;
  value = clamped;
  RefreshCaption();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshCaption() {
  if (Text* caption = captionText.Get())
    caption->text = value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : std::string();
}

Rect Dropdown::ItemScreenRect(int i) const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Rect self = rt->ScreenRect();
  Canvas* canvas = rt->RootCanvas();
  float h = itemHeight * (canvas ? canvas->ScaleFactor() : 1.0f);
  // At y 100 with a 40-unit item and scale 1, item 0 gets y 60 and item 1 gets y 20.
  return {self.x, self.y - h * static_cast<float>(i + 1), self.width, h};
}

int Dropdown::ItemAt(Vector2 screen) const {
  if (!expanded_) return -1;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemScreenRect(i).Contains(screen)) return i;
  return -1;
}

void Dropdown::OnPointerClick(Vector2) {
  if (expanded_) Hide();
  else Show();
}

namespace {

size_t CharacterCount(std::string_view s) {
  // Counts the bytes that begin a character by skipping UTF-8 continuation bytes (binary
  // 10xxxxxx), so a two-byte "é" counts once.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Judges a single byte against the text so far: a minus sign only at the start, one decimal point
// at most.
bool Allowed(InputContent type, std::string_view sofar, char c) {
  switch (type) {
    case InputContent::Standard: return static_cast<unsigned char>(c) >= 0x20 || (c & 0x80);
    case InputContent::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
    case InputContent::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string_view::npos);
  }
  return false;
}

}  // namespace

void InputField::Type(std::string_view utf8) {
  if (!IsInteractable()) return;
  // Kept so that a whole batch of input raises one change event, and none if nothing was accepted.
  std::string before = text;
  for (size_t i = 0; i < utf8.size();) {
    // One whole UTF-8 sequence at a time, so the limit never cuts a character in half.
    size_t len = 1;
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // A sequence cut off at the end of the input must not read past it.
    len = std::min(len, utf8.size() - i);
    std::string_view ch = utf8.substr(i, len);
    i += len;
    if (characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit)) break;
    if (len == 1 && !Allowed(contentType, text, ch[0])) continue;
    if (len > 1 && contentType != InputContent::Standard) continue;
    text += ch;
  }
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::Backspace() {
  if (text.empty() || !IsInteractable()) return;
  // Steps back over continuation bytes to the start of the last character, so "aé" becomes "a".
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
  onValueChanged.Invoke(text);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a handler that ends the edit again does not raise it twice.
  focused_ = false;
  onEndEdit.Invoke(text);
}

// Takes the value as given; the character limit and content type are applied only in Type.
void InputField::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  onValueChanged.Invoke(text);
}

}  // namespace engine
