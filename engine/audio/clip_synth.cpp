// The game's built-in sounds, made from simple waves and noise so they need no files.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {
namespace {

struct Synth {
  int rate;
  std::vector<float> out;
  uint32_t noiseState = 0x12345678u;

  float Noise() {
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
  }
  size_t At(float seconds) const { return static_cast<size_t>(seconds * static_cast<float>(rate)); }
  void Reserve(float seconds) {
    if (out.size() < At(seconds)) out.resize(At(seconds), 0.0f);
  }
  // A tone gliding from f0 to f1 Hz with a quick attack and an exponential decay.
  void Tone(float start, float length, float f0, float f1, float gain, float decay, bool square = false) {
    Reserve(start + length);
    double phase = 0;
    size_t n = At(length);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      float f = f0 + (f1 - f0) * t / length;
      phase += 2 * Mathf::PI * f / static_cast<float>(rate);
      float wave = static_cast<float>(std::sin(phase));
      if (square) wave = wave >= 0 ? 0.6f : -0.6f;
      float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
      out[At(start) + i] += wave * env * gain;
    }
  }
  // Filtered noise: `smooth` near 1 is a dull rumble, near 0 a hiss.
  void Hiss(float start, float length, float gain, float smooth, float attack, float release) {
    Reserve(start + length);
    float lp = 0;
    size_t n = At(length);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      lp = lp * smooth + Noise() * (1 - smooth);
      float env = std::min(1.0f, t / attack) * std::min(1.0f, (length - t) / release);
      out[At(start) + i] += lp * env * gain;
    }
  }
};

}  // namespace

std::shared_ptr<AudioClip> ClipLibrary::Synthesise(std::string_view name, int sampleRate) {
  Synth s{sampleRate, {}};
  if (name == "equip") {
    // A ratchet click and a metallic ping: a part goes on.
    s.Hiss(0, 0.03f, 0.8f, 0.3f, 0.001f, 0.02f);
    s.Tone(0.02f, 0.35f, 1320, 1250, 0.35f, 12);
    s.Tone(0.02f, 0.35f, 2640, 2600, 0.12f, 18);
  } else if (name == "error") {
    // Two low buzzes: refused.
    s.Tone(0, 0.14f, 180, 170, 0.35f, 4, true);
    s.Tone(0.18f, 0.18f, 150, 140, 0.35f, 4, true);
  } else if (name == "buy") {
    // A rising coin chime.
    s.Tone(0, 0.25f, 988, 988, 0.3f, 10);
    s.Tone(0.09f, 0.45f, 1319, 1319, 0.3f, 7);
  } else if (name == "door open") {
    // A latch clunk, then a rolling shutter going up.
    s.Tone(0, 0.12f, 90, 60, 0.5f, 20);
    s.Hiss(0.05f, 0.9f, 0.5f, 0.96f, 0.1f, 0.3f);
    s.Tone(0.05f, 0.9f, 55, 75, 0.15f, 1.5f, true);
  } else if (name == "door close") {
    // The shutter rolling down and a heavy thud.
    s.Hiss(0, 0.7f, 0.5f, 0.96f, 0.05f, 0.1f);
    s.Tone(0.0f, 0.7f, 75, 55, 0.15f, 1.5f, true);
    s.Tone(0.68f, 0.3f, 70, 40, 0.7f, 14);
  } else if (name == "spray") {
    // A paint can: a bright hiss.
    s.Hiss(0, 1.2f, 0.35f, 0.15f, 0.05f, 0.2f);
  } else {
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = sampleRate;
  for (float& v : s.out) v = std::clamp(v, -1.0f, 1.0f);
  clip->samples = std::move(s.out);
  return clip;
}

}  // namespace engine
