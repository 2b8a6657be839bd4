#pragma once
// A sound source on a scene object: a clip by name (content/sounds/<clip>.wav, or a clip the
// game synthesises), played on request. Headless runs keep the state (is it playing, how often
// was it played) and stay silent; the mixer, when present, makes it heard.
#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace engine {

class AudioSource : public Component {
  WRENCHLY_COMPONENT(AudioSource)
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // The mixer group whose volume scales this source besides the master volume (empty: the
  // group of every untagged source).
  std::string group;
  void Fields(FieldList& f) override {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("group", group);
  }

  void Awake() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  void Play();
  void Stop();
  // True from Play until the clip ends (the mixer says when) or Stop.
  bool isPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }

  // The mixer's side: told of every play and stop, and reports a clip's natural end.
  static inline std::function<void(AudioSource&)> onPlay;
  static inline std::function<void(AudioSource&)> onStop;
  void MarkFinished() { playing_ = false; }

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

void RegisterAudioTypes();

}  // namespace engine
