/*
 * Player settings travel from the preferences into a GameSettings value, and from there to the
 * mixer, the localization service and the display callback. Awake reads and checks each key, then
 * applies the whole result; Change stores the new values first and applies them afterwards. The
 * fallback is decided key by key, so one damaged entry leaves the others as stored. The tutorial
 * request is a separate one-shot flag in the same preferences, outside GameSettings.
 */
#include "core/game_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/scene_singleton.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/state_dump.h"
#include "engine/platform/preferences.h"
#include "localization/localization_service.h"

namespace wrenchly {
namespace {

constexpr const char* kMasterVolume = "masterVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kEngineVolume = "engineVolume";
constexpr const char* kLanguage = "localization";  // the localization service's own key
constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kVsync = "vsync";
constexpr const char* kNotifications = "notifications";

void ReportFallback(bool report, const char* key, const std::string& fallback) {
  if (report)
    engine::Log::Warningf("The setting \"{}\" in the preferences is damaged or out of range; it is {} again", key,
                          fallback);
}

// A volume from 0 to 1; a whole number (0 or 1 written by hand) counts as well.
float ReadVolume(const engine::Preferences& prefs, const char* key, float fallback, bool report) {
  if (!prefs.HasKey(key)) return fallback;
  // NAN marks a key that gives no float; INT_MIN does the same for the whole-number attempt below.
  float v = prefs.GetFloat(key, NAN);
  if (std::isnan(v)) {
    int whole = prefs.GetInt(key, INT_MIN);
    if (whole != INT_MIN) v = static_cast<float>(whole);
  }
  // A stored whole number 2 becomes 2.0 and is refused here, as is the NAN left when both reads
  // fail.
  if (std::isfinite(v) && v >= 0 && v <= 1) return v;
  ReportFallback(report, key, std::to_string(static_cast<int>(std::lround(fallback * 100))) + "%");
  return fallback;
}

bool ReadSwitch(const engine::Preferences& prefs, const char* key, bool fallback, bool report) {
  if (!prefs.HasKey(key)) return fallback;
  int v = prefs.GetInt(key, INT_MIN);
  // Only 0 and 1 count as a switch; any other number, or INT_MIN from a failed read, is reported
  // and replaced by the fallback.
  if (v == 0 || v == 1) return v == 1;
  ReportFallback(report, key, fallback ? "on" : "off");
  return fallback;
}

bool Offered(const std::string& language) {
  const auto& all = SettingsService::Languages();
  return std::find(all.begin(), all.end(), language) != all.end();
}

nlohmann::json ToJson(const GameSettings& s) {
  return {{"masterVolume", s.masterVolume}, {"effectsVolume", s.effectsVolume}, {"engineVolume", s.engineVolume},
          {"language", s.language},         {"fullscreen", s.fullscreen},       {"vsync", s.vsync},
          {"notifications", s.notifications}};
}

}  // namespace

const std::vector<std::string>& SettingsService::Languages() {
  static const std::vector<std::string> languages = {"English", "Russian"};
  return languages;
}

SettingsService* SettingsService::Of(const engine::World& world) { return SceneSingleton<SettingsService>(world); }

GameSettings SettingsService::Read(bool report) {
  const engine::Preferences& prefs = engine::Preferences::Instance();
  const GameSettings defaults;
  GameSettings s;
  s.masterVolume = ReadVolume(prefs, kMasterVolume, defaults.masterVolume, report);
  s.effectsVolume = ReadVolume(prefs, kEffectsVolume, defaults.effectsVolume, report);
  s.engineVolume = ReadVolume(prefs, kEngineVolume, defaults.engineVolume, report);
  s.fullscreen = ReadSwitch(prefs, kFullscreen, defaults.fullscreen, report);
  s.vsync = ReadSwitch(prefs, kVsync, defaults.vsync, report);
  s.notifications = ReadSwitch(prefs, kNotifications, defaults.notifications, report);
  // Before the player chooses, the system's language when the game has it.
  const std::string system = LocalizationService::SystemLanguage();
  const std::string unchosen = Offered(system) ? system : defaults.language;
  if (!prefs.HasKey(kLanguage)) {
    s.language = unchosen;
  } else if (std::string stored = prefs.GetString(kLanguage); Offered(stored)) {
    s.language = stored;
  } else {
    // A stored language that is not offered gives the default, not the system's language: on a
    // Russian system a damaged entry still yields English.
    ReportFallback(report, kLanguage, defaults.language);
    s.language = defaults.language;
  }
  return s;
}

void SettingsService::Awake() {
  // The dump shows the live values when the scene has the service; otherwise it reads the
  // preferences with reporting off, so a dump adds no fallback warnings to the log.
  engine::StateDump::Register("settings", [](engine::World& w) {
    SettingsService* service = Of(w);
    return ToJson(service ? service->Values() : Read(false));
  });
  // Everything is pushed at the start because _values still holds the defaults: comparing with
  // them would skip the display call whenever the stored display settings equal the defaults.
  Apply(Read(true), true);
}

void SettingsService::Change(const GameSettings& next) {
  Store(next);
  Apply(next, false);
}

// Values are written unchecked, so volumes must already lie in 0 to 1 and the language must be an
// offered one; otherwise the next Read replaces them with defaults.
void SettingsService::Store(const GameSettings& s) {
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetFloat(kMasterVolume, s.masterVolume);
  prefs.SetFloat(kEffectsVolume, s.effectsVolume);
  prefs.SetFloat(kEngineVolume, s.engineVolume);
  prefs.SetInt(kFullscreen, s.fullscreen ? 1 : 0);
  prefs.SetInt(kVsync, s.vsync ? 1 : 0);
  prefs.SetInt(kNotifications, s.notifications ? 1 : 0);
  prefs.SetString(kLanguage, s.language);
}

void SettingsService::Apply(const GameSettings& next, bool everything) {
  // Copied before _values is overwritten, since the display comparison below needs the old
  // settings.
  const GameSettings before = _values;
  _values = next;
  if (engine::AudioMixer* mixer = engine::AudioMixer::Current(world())) {
    mixer->masterVolume = next.masterVolume;
    mixer->SetGroupVolume("", next.effectsVolume);
    mixer->SetGroupVolume(kEngineSoundGroup, next.engineVolume);
  }
  // Setting the language relabels every localized label that is shown.
  LocalizationService& texts = LocalizationService::Instance(world());
  if (texts.Localization() != next.language) texts.SetLocalizationName(next.language);
  const bool displayChanged = before.fullscreen != next.fullscreen || before.vsync != next.vsync;
  // The callback may be unset, and a change of volume or language alone does not touch the window.
  if (applyDisplay && (everything || displayChanged)) applyDisplay(next.fullscreen, next.vsync);
}

void SettingsService::RequestTutorialForNextNewGame() {
  engine::Preferences::Instance().SetInt(kTutorialNextGameKey, 1);
}

bool SettingsService::TakeTutorialRequest() {
  engine::Preferences& prefs = engine::Preferences::Instance();
  if (!prefs.HasKey(kTutorialNextGameKey)) return false;
  const bool asked = prefs.GetInt(kTutorialNextGameKey) == 1;
  // Deleting the key makes the request count once; it is read first, and a value other than 1 is
  // used up as well but returns false.
  prefs.DeleteKey(kTutorialNextGameKey);
  return asked;
}

}  // namespace wrenchly
