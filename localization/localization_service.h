#pragma once
// Interface texts by key, from one language file at a time (content/Localization/<Language>.txt).
// The chosen language is remembered in the preferences under "localization"; a language
// without a file falls back to English (Chinese for a Chinese system).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace wrenchly {

class LocalizationService : public engine::Component {
  WRENCHLY_COMPONENT(LocalizationService)
 public:
  static constexpr std::string_view DefaultLocalizationName = "English";
  static constexpr std::string_view DefaultChineseLocalization = "Chinese";
  static constexpr std::string_view LocalizationPath = "Localization/";

  // The service of the scene; one is made when the scene has none.
  static LocalizationService& Instance(engine::World& world);

  void Awake() override { Initialize(); }

  const std::string& Localization() const { return _localization; }
  void SetLocalizationName(const std::string& name);  // the `Localization` setter
  std::string LocalizationFilePath() const { return std::string(LocalizationPath) + _localization; }

  std::string GetLocalization() const;
  void SetLocalization(const std::string& localize);
  std::string GetTextByKey(const std::string& key) const { return GetTextByKeyWithLocalize(key, _localization); }
  std::string GetTextByKeyWithLocalize(const std::string& key, const std::string& localize) const;
  std::map<std::string, std::string> ParseLocalizeFile(const std::vector<std::vector<std::string>>& grid) const;
  void LoadDefault();
  std::vector<std::string> GetLocalizations() const;

  // The system's language by its English name ("Russian"), from the locale settings.
  static std::string SystemLanguage();
  // For tests: pretend the system speaks `language` (empty: ask the system again).
  static void OverrideSystemLanguage(std::string language);

  engine::Event<> OnChangeLocalization;

 private:
  void Initialize();
  // The dictionary of the current language, or nothing when its file is missing.
  std::optional<std::map<std::string, std::string>> LoadLocalizeFileHelper();

  std::string _localization = std::string(DefaultLocalizationName);
  std::map<std::string, std::string> localizationLibrary;
  int fallbackDepth_ = 0;
};

// The text of a key as a label shows it when the key is missing.
std::string MissingKeyText(const std::string& key);
inline constexpr std::string_view kEmptyKeyText = "[EMPTY]";

}  // namespace wrenchly
