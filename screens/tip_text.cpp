/*
 * Translates the workshop's English tips by recognising their fixed wording. TipInLanguage finds
 * the form a tip fits, fetches that form's wording by key and puts the translated part name into
 * it. Whatever cannot be translated comes back in English. Letters measures a text by characters
 * instead of bytes.
 */
#include "screens/tip_text.h"

#include <string_view>

#include "core/widgets.h"
#include "localization/localization_service.h"

namespace wrenchly {
namespace {

// The workshop's wordings: the text before and after the part's name, and the key of the
// language files' wording, "{0}" standing for the name.
struct TipForm {
  std::string_view before, after, key;
};
constexpr TipForm kForms[] = {
    {"Unmount all engine parts before unmounting engine block!", "", "TipUnmountEngineFirst"},
    {"You don't have enough money!", "", "TipNoMoney"},
    {"Unmount ", " first!", "TipUnmountFirst"},
    {"Mount ", " first!", "TipMountFirst"},
    {"", " is already mounted on car!", "TipAlreadyMounted"},
    {"", " has no free place on this car!", "TipNoPlace"},
    {"", " added to garage", "TipAddedToGarage"},
    {"", " is not sold in the shop!", "TipNotSold"},
};

bool Matches(const std::string& tip, const TipForm& form) {
  // A form with no ending holds no name and must match whole. For the others the strict length
  // check leaves at least one character for the name and keeps the two ends from overlapping.
  if (form.after.empty()) return tip == form.before;
  return tip.size() > form.before.size() + form.after.size() && tip.starts_with(form.before) &&
         tip.ends_with(form.after);
}

// A list of names ("Wheel, Hub") is named part by part.
std::string NamesInLanguage(engine::World& world, const std::string& names) {
  std::string out;
  size_t start = 0;
  // "Wheel, Hub" is cut at index 5 and resumes at 7; the last name has no separator after it and
  // ends the loop.
  while (start <= names.size()) {
    size_t comma = names.find(", ", start);
    const std::string one = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    out += PartNameInLanguage(world, one);
    if (comma == std::string::npos) break;
    out += ", ";
    start = comma + 2;
  }
  return out;
}

}  // namespace

size_t Letters(const std::string& utf8) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte Cyrillic
  // letter adds one.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string TipInLanguage(engine::World& world, const std::string& tip) {
  LocalizationService& words = LocalizationService::Instance(world);
  if (words.Localization() == "English") return tip;
  for (const TipForm& form : kForms) {
    if (!Matches(tip, form)) continue;
    const std::string key(form.key);
    std::string text = words.GetTextByKey(key);
    if (text.empty() || text == MissingKeyText(key)) return tip;
    if (form.after.empty()) return text;
    // "Unmount Crankshaft first!" has 25 characters, 8 before the name and 7 after it, which
    // leaves the 10 of "Crankshaft".
    const std::string name = tip.substr(form.before.size(), tip.size() - form.before.size() - form.after.size());
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, NamesInLanguage(world, name));
    return text;
  }
  return tip;
}

}  // namespace wrenchly
