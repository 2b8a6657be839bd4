/*
 * Finds a clip by name and keeps the answer. Get looks in the cache, then tries the built-in
 * synthesiser, and last loads a WAV file through ReadWav, which converts it to mono floats but
 * leaves its sample rate as it is.
 */
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

// Reads a WAV file into mono floats at its own sample rate; null (and why) when it cannot.
std::shared_ptr<AudioClip> ReadWav(const std::string& path, std::string_view name, std::string& why) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
    why = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // mono grow to 4000 bytes of floats, which is 1000 samples.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // SDL sets len_cvt only when it converts; otherwise the loaded length stands.
  int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = spec.freq;
  clip->samples.resize(static_cast<size_t>(bytes) / sizeof(float));
  std::copy_n(reinterpret_cast<const float*>(buffer.data()), clip->samples.size(), clip->samples.begin());
  return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  for (const Slot& s : cache_)
    if (s.name == name) return s.clip;
  std::shared_ptr<const AudioClip> clip = Synthesise(name);
  if (!clip) {
    std::string file = "sounds/" + std::string(name) + ".wav";
    if (auto path = Resources::Locate(file)) {
      std::string why;
      clip = ReadWav(path->string(), name, why);
      if (!clip) Log::Warningf("The sound '{}' could not be read ({}); it stays silent", name, why);
    } else {
      Log::Warningf("There is no sound named '{}'; it stays silent", name);
    }
  }
  // A null is cached too, so a missing sound warns once and its file is not looked for again.
  cache_.push_back({std::string(name), clip});
  return clip;
}

}  // namespace engine
