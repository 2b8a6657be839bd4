/*
 * Turns fed device events into input state that stands still for a whole frame. The Feed methods
 * only append to queue_; BeginFrame clears the one-frame flags, replays the queue in order and
 * empties it, and the getters read the result. The screen size skips the queue and applies at
 * once.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace engine {

void Input::FeedPointerMove(Vector2 p) { queue_.push_back(Make(Queued::Move, p)); }
// The button number is not checked here; BeginFrame ignores any outside 0 to 2.
void Input::FeedPointerDown(int button) { queue_.push_back(Make(Queued::Down, {}, button)); }
void Input::FeedPointerUp(int button) { queue_.push_back(Make(Queued::Up, {}, button)); }
void Input::FeedScroll(float delta) { queue_.push_back(Make(Queued::Scroll, {}, 0, delta)); }
void Input::FeedTouches(const std::vector<std::pair<int, Vector2>>& fingers) {
  Queued q = Make(Queued::Touches);
  // This is the full set of fingers, not a change: BeginFrame takes a missing id as lifted.
  q.fingers = fingers;
  queue_.push_back(std::move(q));
}
void Input::FeedKey(std::string_view name, bool down) {
  Queued q = Make(Queued::Key, {}, 0, down ? 1.0f : 0.0f);
  q.name = name;
  queue_.push_back(std::move(q));
}
void Input::FeedAxis(std::string_view name, float value) {
  Queued q = Make(Queued::Axis, {}, 0, value);
  q.name = name;
  queue_.push_back(std::move(q));
}
void Input::SetScreenSize(int width, int height) {
  // Kept at 1 or more, so callers can divide by the size.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Input::BeginFrame() {
  // Only the edge flags are cleared; held_ carries over until a release arrives.
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  scroll_ = 0;
  keysDown_.clear();
  keysUp_.clear();
  // Touches that ended last frame are gone; the rest stand still unless moved below.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  for (Queued& q : queue_) {
    switch (q.kind) {
      case Queued::Move: pointer_ = q.pos; break;
      case Queued::Down:
        if (q.button >= 0 && q.button < 3) {
          // A repeated press of a held button sets no new edge. A press and release in one batch
          // leave both down_ and up_ true with held_ false, so a quick click is not lost.
          if (!held_[q.button]) down_[q.button] = true;
          held_[q.button] = true;
        }
        break;
      case Queued::Up:
        if (q.button >= 0 && q.button < 3) {
          if (held_[q.button]) up_[q.button] = true;
          held_[q.button] = false;
        }
        break;
      case Queued::Scroll: scroll_ += q.value; break;
      case Queued::Touches: {
        for (Touch& t : touches_) {
          auto it = std::find_if(q.fingers.begin(), q.fingers.end(), [&](auto& f) { return f.first == t.fingerId; });
          if (it == q.fingers.end()) {
            // An ended touch stays in the list for this frame, so the game can see it; the next
            // BeginFrame removes it.
            t.phase = TouchPhase::Ended;
          } else if (!(it->second == t.position)) {
            t.deltaPosition = it->second - t.position;
            t.position = it->second;
            // A finger that lands and moves within one batch stays Began, so its start is not
            // hidden.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
          }
        }
        for (const auto& finger : q.fingers) {
          int id = finger.first;
          bool known = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
          if (!known) touches_.push_back({id, finger.second, {}, TouchPhase::Began});
        }
        break;
      }
      case Queued::Key: {
        bool down = q.value > 0.5f;
        // Read before keys_ is changed below. Earlier events in the batch already count, so key
        // repeat gives no second down edge.
        bool was = GetKey(q.name);
        if (down && !was) keysDown_[q.name] = true;
        if (!down && was) keysUp_[q.name] = true;
        keys_[q.name] = down;
        break;
      }
      case Queued::Axis: axes_[q.name] = std::clamp(q.value, -1.0f, 1.0f); break;
    }
  }
  queue_.clear();
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }

const Touch& Input::GetTouch(int index) const {
  // Unlike the button getters, which answer false, a bad index throws, as there is no touch to
  // refer to.
  if (index < 0 || index >= TouchCount()) throw ArgumentOutOfRange("index", index);
  return touches_[static_cast<size_t>(index)];
}

namespace {
bool Lookup(const std::map<std::string, bool, std::less<>>& m, std::string_view k) {
  // find adds no entry for an unknown name, and std::less<> lets it search without building a
  // std::string.
  auto it = m.find(k);
  return it != m.end() && it->second;
}
}  // namespace

bool Input::GetKey(std::string_view n) const { return Lookup(keys_, n); }
bool Input::GetKeyDown(std::string_view n) const { return Lookup(keysDown_, n); }
bool Input::GetKeyUp(std::string_view n) const { return Lookup(keysUp_, n); }
float Input::GetAxis(std::string_view n) const {
  // An axis that was never fed reads as 0.
  auto it = axes_.find(n);
  return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
