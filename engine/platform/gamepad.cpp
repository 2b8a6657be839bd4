/*
 * Turns SDL controller events into the same axes and keys that other input uses. Handle opens and
 * closes pads as they come and go, updates the shared steer, gas and brake values, and passes them
 * on through FeedAxes. The values are not kept per pad, so the latest motion from any pad wins.
 */
#include "engine/platform/gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Sticks rest a little off centre: that much is no input.
constexpr float kDeadZone = 0.12f;

float Normalised(Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(v) < kDeadZone) return 0;
  // Rescaled so that output starts from 0 at the edge of the dead zone: 0.5 gives 0.38 / 0.88,
  // about 0.43, and 1 stays 1.
  return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

}  // namespace

Gamepads::Gamepads() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) Log::Warningf("Gamepads are not available ({}); the keyboard and the screen drive", SDL_GetError());
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::FeedAxes(Input& in) {
  in.FeedAxis("Horizontal", steer_);
  // Both triggers fully pressed cancel out to 0.
  in.FeedAxis("Vertical", std::clamp(gas_ - brake_, -1.0f, 1.0f));
}

bool Gamepads::Handle(const SDL_Event& e, Input& in) {
  if (!ready_) return false;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event carries a device index but later events carry an instance id, so the map
        // is keyed by the latter.
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        Log::Debugf("Gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // Without this, a pad unplugged mid-turn would leave its last steering in the input.
        steer_ = gas_ = brake_ = 0;
        FeedAxes(in);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: steer_ = Normalised(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: gas_ = std::max(0.0f, Normalised(e.caxis.value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: brake_ = std::max(0.0f, Normalised(e.caxis.value)); break;
        default: return true;
      }
      FeedAxes(in);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) in.FeedKey("space", down);
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_Y) in.FeedKey("c", down);
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
