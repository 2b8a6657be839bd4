#pragma once
// The player's settings: the sound volumes, the language, the display and the notifications.
// They live in the preferences and are applied when the game starts and whenever the player
// changes one; a damaged or out-of-range value is logged and plays as its default.
#include <functional>
#include <string>
#include <vector>

#include "car/car_part.h"
#include "engine/scene/scene.h"

namespace wrenchly {

struct GameSettings {
  float masterVolume = 1;   // scales every sound
  float effectsVolume = 1;  // the game's sounds other than car engines
  float engineVolume = 1;   // car engines (sources in the engine sound group)
  std::string language = "English";
  bool fullscreen = false;
  bool vsync = true;
  bool notifications = true;
  bool operator==(const GameSettings&) const = default;
};

class SettingsService : public engine::Component {
  WRENCHLY_COMPONENT(SettingsService)
 public:
  // The mixer group of car engine sounds (the parts tag their own); every untagged source is an
  // effect.
  static constexpr const char* kEngineSoundGroup = CarPart::kEngineSoundGroup;
  // The languages the game offers, by the name of their file.
  static const std::vector<std::string>& Languages();
  // The one setting the tutorial's restart leaves for the next new game.
  static constexpr const char* kTutorialNextGameKey = "tutorialNextNewGame";

  static SettingsService* Of(const engine::World& world);
  // The settings in the preferences, each checked; `report` logs every value that falls back.
  static GameSettings Read(bool report);

  void Awake() override;
  const GameSettings& Values() const { return _values; }
  // Stores `next` in the preferences and applies what differs from the settings in force.
  void Change(const GameSettings& next);

  // "Restart tutorial": the next new game runs the tutorial; the new game takes the request.
  static void RequestTutorialForNextNewGame();
  static bool TakeTutorialRequest();

  // Full screen and vsync reach the window through this; the application sets it when the game
  // has a window.
  static inline std::function<void(bool fullscreen, bool vsync)> applyDisplay;

 private:
  void Apply(const GameSettings& next, bool everything);
  static void Store(const GameSettings& values);

  GameSettings _values;
};

}  // namespace wrenchly
