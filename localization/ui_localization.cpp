#include "localization/ui_localization.h"

#include "localization/localization_service.h"

namespace wrenchly {
namespace {

// Upper case for the Latin and Cyrillic letters the game's texts use.
std::string ToUpper(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::toupper(c));
    } else if ((c == 0xD0 || c == 0xD1) && i + 1 < s.size()) {
      // Cyrillic а-я (D0 B0..D1 8F) and ё (D1 91) to А-Я (D0 90..D0 AF) and Ё (D0 81).
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      if (cp >= 0x430 && cp <= 0x44F) cp -= 0x20;
      else if (cp == 0x451) cp = 0x401;
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

void UILocalization::Initialize() {
  auto& service = LocalizationService::Instance(world());
  service.OnChangeLocalization.Add(this, &UILocalization::OnChangeLocalization);
  subscribedTo_ = &service;
  if (!UiText) UiText = GetComponent<engine::Text>();
  Localize();
}

void UILocalization::OnDestroy() {
  if (auto* service = static_cast<LocalizationService*>(subscribedTo_.Get()))
    service->OnChangeLocalization.Remove(this, &UILocalization::OnChangeLocalization);
}

void UILocalization::Localize() {
  std::string text = LocalizationService::Instance(world()).GetTextByKey(_key);
  if (_upCase) text = ToUpper(text);
  SetTextValue(std::move(text));
}

void UILocalization::SetTextValue(std::string text) {
  // "\n" in a language file stands for a line break.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  engine::Text* label = UiText.Get();
  if (!label) return;
  label->text = text;
  if (text == kEmptyKeyText || text == MissingKeyText(_key)) label->color = engine::Color::Red();
}

}  // namespace wrenchly
