#pragma once
// Frame time of the running world. Scaled time stops when the time scale is 0 (popups do that);
// unscaled time always runs.

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // one physics step of scaled time
  // A frame longer than this counts as this long (a hitch must not fast-forward the game).
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
