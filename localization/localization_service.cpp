/*
 * Keeps one dictionary of texts for the language named in _localization. Choosing a language loads
 * its file through the CSV grid into key and text pairs, stores the choice in the preferences and
 * then tells the listeners. When a file is missing, the loader and LoadDefault call each other,
 * changing _localization as they go, with fallbackDepth_ bounding the recursion. Lookups read only
 * the loaded dictionary and return a visible marker for an empty or unknown key.
 */
#include "localization/localization_service.h"

#include <cstdlib>

#include "engine/core/text_format.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "localization/csv_reader.h"

namespace wrenchly {
namespace {

// One static string shared by the setter and SystemLanguage; while it is empty, the environment
// decides.
std::string& SystemLanguageOverride() {
  static std::string language;
  return language;
}

std::string Trim(std::string s, std::string_view chars) {
  size_t a = s.find_first_not_of(chars);
  // Without this return, a string made up only of trimmed characters would pass npos to substr,
  // which throws.
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(chars);
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string MissingKeyText(const std::string& key) { return engine::Format("[ERROR KEY {0}]", key); }

LocalizationService& LocalizationService::Instance(engine::World& world) {
  static engine::SceneInstance<LocalizationService> instance;
  if (auto* s = instance.Get(world)) return *s;
  return world.CreateObject("LocalizationService").AddComponent<LocalizationService>();
}

std::string LocalizationService::SystemLanguage() {
  if (!SystemLanguageOverride().empty()) return SystemLanguageOverride();
  // The first of the locale variables that is set names the language, e.g. "ru_RU.UTF-8".
  std::string code;
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      code = v;
      break;
    }
  }
  // Keeps the part before the first separator: "ru_RU.UTF-8" becomes "ru", and the list "de:en"
  // becomes "de". An unset locale leaves an empty code, which like "C" is not in the table and
  // gives the default language.
  code = code.substr(0, code.find_first_of("_.:@-"));
  static const std::map<std::string, std::string> names = {
      {"ru", "Russian"}, {"en", "English"}, {"zh", "Chinese"},  {"de", "German"},  {"fr", "French"},
      {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"}, {"pl", "Polish"},
      {"tr", "Turkish"}, {"ja", "Japanese"}, {"ko", "Korean"}};
  auto it = names.find(code);
  return it == names.end() ? std::string(DefaultLocalizationName) : it->second;
}

void LocalizationService::OverrideSystemLanguage(std::string language) { SystemLanguageOverride() = std::move(language); }

std::string LocalizationService::GetLocalization() const {
  return engine::Preferences::Instance().GetString("localization", SystemLanguage());
}

void LocalizationService::SetLocalization(const std::string& localize) {
  engine::Preferences::Instance().SetString("localization", localize);
}

void LocalizationService::SetLocalizationName(const std::string& name) {
  _localization = name;
  auto loaded = LoadLocalizeFileHelper();
  // A fallback inside LoadLocalizeFileHelper has already loaded its own dictionary.
  if (loaded) localizationLibrary = std::move(*loaded);
  else if (_localization == name) localizationLibrary.clear();
  // Stores the requested name even when a fallback was loaded, so the next Initialize tries that
  // language again. Listeners run after this, when the dictionary and the preference are both up
  // to date.
  SetLocalization(name);
  if (OnChangeLocalization.HasListeners()) OnChangeLocalization.Raise();
}

void LocalizationService::Initialize() {
  SetLocalizationName(GetLocalization());
  // Reads the file for whatever name _localization holds by now, which after a fallback differs
  // from the stored preference.
  if (auto loaded = LoadLocalizeFileHelper()) localizationLibrary = std::move(*loaded);
  engine::Log::Debugf("Localization initialized: {} ({} texts)", _localization, localizationLibrary.size());
}

std::string LocalizationService::GetTextByKeyWithLocalize(const std::string& key, const std::string& localize) const {
  if (key.empty() || localize.empty()) return std::string(kEmptyKeyText);
  engine::Log::Debugf("Localization key {} in {}", key, _localization);
  auto it = localizationLibrary.find(key);
  if (it == localizationLibrary.end()) return MissingKeyText(key);
  // Whitespace goes first, then single quotes, so quotes can protect outer spaces: " 'Hi ' "
  // becomes "'Hi '" and then "Hi " with its last space kept.
  return Trim(Trim(it->second, " \t\r\n"), "'");
}

std::map<std::string, std::string> LocalizationService::ParseLocalizeFile(
    const std::vector<std::vector<std::string>>& grid) const {
  std::map<std::string, std::string> dict;
  if (grid.empty()) return dict;
  size_t lines = grid[0].size();
  for (size_t y = 1; y < lines; ++y) {
    const std::string& key = grid[0][y];
    for (size_t x = 1; x < grid.size(); ++x) {
      const std::string& text = grid[x][y];
      if (key.empty() || text.empty()) continue;
      // The first text of a repeated key stays; later ones are logged and dropped.
      if (dict.count(key)) {
        engine::Log::Errorf("Key {} already exist", key);
        continue;
      }
      dict[key] = text;
    }
  }
  return dict;
}

// Not a plain read: a missing file may run LoadDefault, which replaces _localization and the
// dictionary. The result is empty even if that fallback found a file, so callers compare
// _localization with the name they asked for.
std::optional<std::map<std::string, std::string>> LocalizationService::LoadLocalizeFileHelper() {
  auto text = engine::Resources::LoadText(LocalizationFilePath());
  if (!text) {
    // The fallback language may be missing too; falling back again and again would never end.
    if (_localization != DefaultLocalizationName && fallbackDepth_ < 2) {
      ++fallbackDepth_;
      LoadDefault();
      --fallbackDepth_;
    } else if (fallbackDepth_ >= 2 || _localization == DefaultLocalizationName) {
      engine::Log::Warningf("The language file {} is missing; texts show their keys", LocalizationFilePath());
    }
    return std::nullopt;
  }
  engine::Log::Debugf("Language file {}: {} bytes", LocalizationFilePath(), text->size());
  return ParseLocalizeFile(CSVReader::SplitCsvGrid(*text));
}

void LocalizationService::LoadDefault() {
  std::string system = SystemLanguage();
  // SystemLanguage's own table yields just "Chinese"; the two longer names can come only from the
  // override.
  bool chinese = system == "Chinese" || system == "ChineseSimplified" || system == "ChineseTraditional";
  std::string fallback(chinese && fallbackDepth_ < 2 ? DefaultChineseLocalization : DefaultLocalizationName);
  // The second nested fallback uses the default language whatever the system speaks, so a missing
  // Chinese file cannot be chosen again.
  if (fallbackDepth_ >= 2) fallback = DefaultLocalizationName;
  _localization = fallback;
  auto loaded = LoadLocalizeFileHelper();
  localizationLibrary = loaded ? std::move(*loaded) : std::map<std::string, std::string>{};
}

std::vector<std::string> LocalizationService::GetLocalizations() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : localizationLibrary) keys.push_back(k);
  return keys;
}

}  // namespace wrenchly
