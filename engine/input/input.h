#pragma once
// Pointer, touches, named axes and keys, as the game reads them in a frame. The window layer
// (SDL) and tests feed the same queue; queued changes take effect at the start of the next
// frame, so "went down this frame" lasts exactly one frame whoever feeds it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- feeding (window layer, scripts, tests) ---
  void FeedPointerMove(Vector2 screenPos);
  void FeedPointerDown(int button = 0);
  void FeedPointerUp(int button = 0);
  void FeedScroll(float delta);
  // Fingers currently down, by id; an empty list lifts every finger.
  void FeedTouches(const std::vector<std::pair<int, Vector2>>& fingers);
  void FeedKey(std::string_view name, bool down);
  void FeedAxis(std::string_view name, float value);
  void SetScreenSize(int width, int height);

  // Applies what was fed since the last frame; the world calls this first in every frame.
  void BeginFrame();

  // --- reading (game code), in screen pixels with (0,0) at the bottom left ---
  Vector2 MousePosition() const { return pointer_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  float ScrollDelta() const { return scroll_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  float GetAxis(std::string_view name) const;
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }

 private:
  struct Queued {
    enum Kind { Move, Down, Up, Scroll, Touches, Key, Axis } kind;
    Vector2 pos{};
    int button = 0;
    float value = 0;
    std::string name{};
    std::vector<std::pair<int, Vector2>> fingers{};
  };
  static Queued Make(Queued::Kind kind, Vector2 pos = {}, int button = 0, float value = 0) {
    Queued q{kind};
    q.pos = pos;
    q.button = button;
    q.value = value;
    return q;
  }
  std::vector<Queued> queue_;

  Vector2 pointer_;
  bool held_[3] = {false, false, false};
  bool down_[3] = {false, false, false};
  bool up_[3] = {false, false, false};
  float scroll_ = 0;
  std::vector<Touch> touches_;
  std::map<std::string, bool, std::less<>> keys_, keysDown_, keysUp_;
  std::map<std::string, float, std::less<>> axes_;
  int width_ = 1280, height_ = 720;
};

}  // namespace engine
