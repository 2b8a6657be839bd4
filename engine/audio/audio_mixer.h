#pragma once
// The mixer: makes audio sources heard on the sound device (SDL). Each playing source is one
// voice, resampled by its pitch and scaled by its volume. Without a device (headless runs, a
// machine with no sound) it stays silent but keeps each clip's clock, so a source still stops
// playing when its clip would have ended.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace engine {

class AudioMixer : public Component {
  WRENCHLY_COMPONENT(AudioMixer)
 public:
  float masterVolume = 1;
  void Fields(FieldList& f) override { f("masterVolume", masterVolume); }

  AudioMixer();
  ~AudioMixer() override;

  // The world's mixer, made on first use; `openDevice` asks for the sound device.
  static AudioMixer& Install(World& world, bool openDevice);
  static AudioMixer* Current(const World& world);

  // The volume (0..1) of every source of `group` (AudioSource::group), on top of the master
  // volume; a group never set plays at full volume.
  void SetGroupVolume(const std::string& group, float volume);
  float GroupVolume(const std::string& group) const;

  bool hasDevice() const { return device_ != 0; }
  size_t PlayingVoices() const;
  ClipLibrary& clips() { return clips_; }
  // Adds `frames` mono samples of every voice to `out` and moves the voices on: what the
  // device asks for from its own thread.
  void Mix(float* out, int frames);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Voice {
    Handle source;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float pitch = 1, volume = 1;
    bool loop = false;
    bool finished = false;
  };
  void OnPlay(AudioSource& source);
  void OnStop(AudioSource& source);
  void EndOfFrame();
  bool OpenDevice();
  void CloseDevice();

  // A source's volume as heard: its own times its group's.
  float Loudness(const AudioSource& source) const;

  ClipLibrary clips_;
  std::map<std::string, float> groupVolumes_;  // only the game's thread reads and writes it
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint32_t device_ = 0;
  int deviceRate_ = 44100;
  EventToken frameToken_;
  bool wantDevice_ = false;
  int framesEnded_ = 0;
  static inline AudioMixer* active_ = nullptr;
};

}  // namespace engine
