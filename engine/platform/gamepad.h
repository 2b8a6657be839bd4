#pragma once
// Gamepads (SDL game controllers) as input axes and keys: the left stick steers ("Horizontal"),
// the right trigger accelerates and the left one brakes or reverses ("Vertical"), the south
// button is "space" and the north one "c". Pads may come and go while the game runs.
#include <SDL.h>

#include <map>

#include "engine/input/input.h"

namespace engine {

class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes the events that concern pads; true when it was one of theirs.
  bool Handle(const SDL_Event& e, Input& in);

 private:
  void FeedAxes(Input& in);
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool ready_ = false;
  float steer_ = 0, gas_ = 0, brake_ = 0;
};

}  // namespace engine
