#include "engine/audio/audio_mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() { CloseDevice(); }

AudioMixer& AudioMixer::Install(World& world, bool openDevice) {
  if (AudioMixer* m = Current(world)) return *m;
  SceneObject& o = world.CreateObject("AudioMixer");
  World::Construction building(world);
  auto& mixer = o.AddComponent<AudioMixer>();
  // Awake reads wantDevice_ to decide on opening a device, so it has to be set before Awake runs.
  mixer.wantDevice_ = openDevice;
  return mixer;
}

AudioMixer* AudioMixer::Current(const World& world) {
  static SceneInstance<AudioMixer> instance;
  AudioMixer* m = instance.Get(world);
  // The cached lookup is static and outlives a world, so a mixer that belongs to another world is
  // dropped and looked up afresh.
  if (m && &m->world() != &world) {
    instance = {};
    m = instance.Get(world);
  }
  return m;
}

void AudioMixer::Awake() {
  active_ = this;
  AudioSource::onPlay = [](AudioSource& s) {
    if (active_) active_->OnPlay(s);
  };
  AudioSource::onStop = [](AudioSource& s) {
    if (active_) active_->OnStop(s);
  };
  frameToken_ = world().onEndOfFrame.Add([this] { EndOfFrame(); });
}

void AudioMixer::OnDestroy() {
  world().onEndOfFrame.Remove(frameToken_);
  CloseDevice();
  // A mixer that woke later may have taken over the hooks; then they stay.
  if (active_ == this) {
    active_ = nullptr;
    AudioSource::onPlay = nullptr;
    AudioSource::onStop = nullptr;
  }
}

bool AudioMixer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("No sound: the audio system did not start ({}); the game stays silent", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.userdata = this;
  want.callback = [](void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(sizeof(float));
    std::fill(out, out + frames, 0.0f);
    static_cast<AudioMixer*>(self)->Mix(out, frames);
  };
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warningf("No sound device ({}); the game stays silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so the rate is stored before the callback first uses it to compute
  // steps.
  deviceRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  Log::Debugf("Sound device open at {} Hz", deviceRate_);
  return true;
}

void AudioMixer::CloseDevice() {
  // OnDestroy and the destructor both come here; the second call finds 0 and does nothing.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::SetGroupVolume(const std::string& group, float volume) {
  groupVolumes_[group] = Mathf::Clamp01(volume);
}

float AudioMixer::GroupVolume(const std::string& group) const {
  auto it = groupVolumes_.find(group);
  return it == groupVolumes_.end() ? 1.0f : it->second;
}

float AudioMixer::Loudness(const AudioSource& source) const { return source.volume * GroupVolume(source.group); }

size_t AudioMixer::PlayingVoices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::OnPlay(AudioSource& source) {
  auto clip = clips_.Get(source.clip);
  const float loudness = Loudness(source);
  std::lock_guard lock(mutex_);
  // One voice per source: a replay starts over, and an old voice that had finished can't mark the
  // new play as ended.
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source.GetHandle(); });
  // Mix relies on a clip having samples: fmod by a zero count gives NaN, and size() - 1 would
  // wrap.
  if (!clip || clip->samples.empty()) {
    source.MarkFinished();
    return;
  }
  Voice v;
  v.source = source.GetHandle();
  v.clip = std::move(clip);
  v.pitch = source.pitch;
  v.volume = loudness;
  v.loop = source.loop;
  voices_.push_back(std::move(v));
}

void AudioMixer::OnStop(AudioSource& source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source.GetHandle(); });
}

void AudioMixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  float master = Mathf::Clamp01(masterVolume);
  for (Voice& v : voices_) {
    if (v.finished) continue;
    const auto& s = v.clip->samples;
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps 0.5.
    // The 0.01 floor keeps the position moving forward at zero or negative pitch.
    double step = std::max(0.01f, v.pitch) * static_cast<double>(v.clip->sampleRate) / deviceRate_;
    auto count = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= count) {
        if (!v.loop) {
          v.finished = true;
          break;
        }
        // Keeps the overshoot so the loop stays in time: 100.5 in a clip of 100 samples becomes
        // 0.5.
        v.position = std::fmod(v.position, count);
      }
      if (out) {
        // Linear interpolation between neighbouring samples keeps pitch changes smooth.
        auto i0 = static_cast<size_t>(v.position);
        size_t i1 = std::min(i0 + 1, s.size() - 1);
        auto frac = static_cast<float>(v.position - static_cast<double>(i0));
        out[i] += (s[i0] + (s[i1] - s[i0]) * frac) * v.volume * master;
      }
      v.position += step;
    }
  }
  if (out)
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::EndOfFrame() {
  // With no device the clips' clocks run on real frame time.
  if (device_ == 0) {
    int frames = static_cast<int>(std::lround(world().time().unscaledDeltaTime * static_cast<float>(deviceRate_)));
    if (frames > 0) Mix(nullptr, frames);
  }
  std::vector<Handle> ended;
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (v.finished) {
        ended.push_back(v.source);
        continue;
      }
      auto* src = static_cast<AudioSource*>(Object::Resolve(v.source));
      if (!src) {
        v.finished = true;
        continue;
      }
      v.pitch = src->pitch;
      v.volume = Loudness(*src);
      v.loop = src->loop;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
  }
  // Opening the sound device can take a tenth of a second; it waits until the first frame is on
  // screen (the end of the second frame), and the clips' clocks run on frame time until then.
  if (wantDevice_ && ++framesEnded_ >= 2) {
    wantDevice_ = false;
    OpenDevice();
  }
  for (Handle h : ended)
    if (auto* src = static_cast<AudioSource*>(Object::Resolve(h))) src->MarkFinished();
}

}  // namespace engine
