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
  // The samples of a sound placed at `start` for `length`, the clip grown to hold them. The end
  // is counted from the same rounded start the writes use: At(start + length) can round one
  // sample short of At(start) + At(length).
  float* Span(float start, float length) {
    size_t end = At(start) + At(length);
    if (out.size() < end) out.resize(end, 0.0f);
    return out.data() + At(start);
  }
  // A tone gliding from f0 to f1 Hz with a quick attack and an exponential decay.
  void Tone(float start, float length, float f0, float f1, float gain, float decay, bool square = false) {
    float* samples = Span(start, length);
    double phase = 0;
    size_t n = At(length);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      float f = f0 + (f1 - f0) * t / length;
      phase += 2 * Mathf::PI * f / static_cast<float>(rate);
      float wave = static_cast<float>(std::sin(phase));
      if (square) wave = wave >= 0 ? 0.6f : -0.6f;
      float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
      samples[i] += wave * env * gain;
    }
  }
  // Filtered noise: `smooth` near 1 is a dull rumble, near 0 a hiss.
  void Hiss(float start, float length, float gain, float smooth, float attack, float release) {
    float* samples = Span(start, length);
    float lp = 0;
    size_t n = At(length);
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      lp = lp * smooth + Noise() * (1 - smooth);
      float env = std::min(1.0f, t / attack) * std::min(1.0f, (length - t) / release);
      samples[i] += lp * env * gain;
    }
  }
};

// Each built-in sound by the name content gives its sources.
struct Recipe {
  std::string_view name;
  void (*make)(Synth&);
};

constexpr Recipe kRecipes[] = {
    {"equip", [](Synth& s) {
       // A ratchet click and a metallic ping: a part goes on.
       s.Hiss(0, 0.03f, 0.8f, 0.3f, 0.001f, 0.02f);
       s.Tone(0.02f, 0.35f, 1320, 1250, 0.35f, 12);
       s.Tone(0.02f, 0.35f, 2640, 2600, 0.12f, 18);
     }},
    {"mount", [](Synth& s) {
       // Three quick ratchet clicks tightening, then a firm knock.
       for (int i = 0; i < 3; ++i) s.Hiss(0.06f * static_cast<float>(i), 0.025f, 0.7f, 0.3f, 0.001f, 0.015f);
       s.Tone(0.18f, 0.2f, 520, 480, 0.4f, 20);
     }},
    {"unmount", [](Synth& s) {
       // A knock that frees the part, then ratchet clicks loosening.
       s.Tone(0, 0.2f, 480, 420, 0.4f, 20);
       for (int i = 0; i < 3; ++i) s.Hiss(0.12f + 0.07f * static_cast<float>(i), 0.025f, 0.6f, 0.4f, 0.001f, 0.015f);
     }},
    {"error", [](Synth& s) {
       // Two low buzzes: refused.
       s.Tone(0, 0.14f, 180, 170, 0.35f, 4, true);
       s.Tone(0.18f, 0.18f, 150, 140, 0.35f, 4, true);
     }},
    {"buy", [](Synth& s) {
       // A rising coin chime.
       s.Tone(0, 0.25f, 988, 988, 0.3f, 10);
       s.Tone(0.09f, 0.45f, 1319, 1319, 0.3f, 7);
     }},
    {"door_open", [](Synth& s) {
       // A latch clunk, then a rolling shutter going up.
       s.Tone(0, 0.12f, 90, 60, 0.5f, 20);
       s.Hiss(0.05f, 0.9f, 0.5f, 0.96f, 0.1f, 0.3f);
       s.Tone(0.05f, 0.9f, 55, 75, 0.15f, 1.5f, true);
     }},
    {"door_close", [](Synth& s) {
       // The shutter rolling down and a heavy thud.
       s.Hiss(0, 0.7f, 0.5f, 0.96f, 0.05f, 0.1f);
       s.Tone(0.0f, 0.7f, 75, 55, 0.15f, 1.5f, true);
       s.Tone(0.68f, 0.3f, 70, 40, 0.7f, 14);
     }},
    {"spray", [](Synth& s) {
       // A paint can: a bright hiss.
       s.Hiss(0, 1.2f, 0.35f, 0.15f, 0.05f, 0.2f);
     }},
    {"auction_win", [](Synth& s) {
       // A major arpeggio climbing to a held top note: the lot is yours.
       s.Tone(0, 0.2f, 523, 523, 0.3f, 8);
       s.Tone(0.12f, 0.2f, 659, 659, 0.3f, 8);
       s.Tone(0.24f, 0.2f, 784, 784, 0.3f, 8);
       s.Tone(0.36f, 0.6f, 1047, 1047, 0.3f, 4);
     }},
    {"click", [](Synth& s) {
       // A short, soft tick: a button took the tap.
       s.Tone(0, 0.12f, 1800, 1500, 0.18f, 60);
       s.Hiss(0, 0.012f, 0.25f, 0.2f, 0.001f, 0.008f);
     }},
    {"celebrate", [](Synth& s) {
       // A till bell and a bright rising flourish: the job is paid.
       s.Tone(0, 0.5f, 1568, 1568, 0.25f, 6);
       s.Tone(0, 0.5f, 3136, 3136, 0.08f, 9);
       for (int i = 0; i < 4; ++i) {
         const float f = 523.0f * std::pow(1.2599f, static_cast<float>(i));
         s.Tone(0.15f + 0.09f * static_cast<float>(i), 0.35f, f, f, 0.22f, 7);
       }
       s.Tone(0.5f, 0.7f, 1047, 1047, 0.22f, 3.5f);
     }},
    // The driving sounds loop: each lasts a whole number of its own periods, so a loop has no seam.
    {"engine_loop", [](Synth& s) {
       // Firing pulses at 100 Hz (the pitch follows the revs) with a rumble under them.
       float* out = s.Span(0, 0.5f);
       size_t n = s.At(0.5f);
       for (size_t i = 0; i < n; ++i) {
         float t = static_cast<float>(i) / static_cast<float>(s.rate);
         float phase = std::fmod(t * 100.0f, 1.0f);
         float pulse = std::exp(-phase * 9.0f) - 0.2f;
         float body = std::sin(2 * Mathf::PI * 50 * t) * 0.35f + std::sin(2 * Mathf::PI * 200 * t) * 0.12f;
         out[i] += (pulse * 0.45f + body) * 0.6f;
       }
       s.Hiss(0, 0.5f, 0.12f, 0.9f, 0.001f, 0.001f);
     }},
    {"knock_loop", [](Synth& s) {
       // Four sharp metallic knocks a loop: the pitch (the revs) sets how fast they come.
       for (int i = 0; i < 4; ++i) {
         s.Tone(0.1f * static_cast<float>(i), 0.06f, 900, 700, 0.55f, 60);
         s.Hiss(0.1f * static_cast<float>(i), 0.02f, 0.5f, 0.2f, 0.001f, 0.015f);
       }
       s.Span(0, 0.4f);
     }},
    {"squeal", [](Synth& s) {
       // A brake's high squeal, wavering a little.
       float* out = s.Span(0, 0.5f);
       size_t n = s.At(0.5f);
       for (size_t i = 0; i < n; ++i) {
         float t = static_cast<float>(i) / static_cast<float>(s.rate);
         out[i] += std::sin(2 * Mathf::PI * (3200 * t + 6 * std::sin(2 * Mathf::PI * 4 * t))) * 0.22f;
       }
     }},
    {"grind", [](Synth& s) {
       // Gear teeth scraping: a coarse crunch.
       s.Hiss(0, 0.45f, 0.7f, 0.5f, 0.01f, 0.1f);
       s.Tone(0, 0.45f, 240, 180, 0.25f, 3, true);
     }},
    {"hum", [](Synth& s) {
       // A worn bearing's drone: the pitch follows the wheel.
       s.Tone(0, 0.5f, 110, 110, 0.3f, 0);
       s.Tone(0, 0.5f, 220, 220, 0.12f, 0);
     }},
    {"rattle_loop", [](Synth& s) {
       // Loose metal shaking: quick uneven clicks.
       const float at[] = {0.0f, 0.045f, 0.07f, 0.13f, 0.16f, 0.22f, 0.26f, 0.3f, 0.35f};
       for (float t : at) s.Tone(t, 0.03f, 1800, 1500, 0.3f, 90);
       s.Span(0, 0.4f);
     }},
    {"whistle", [](Synth& s) {
       // A belt slipping on its pulley: a thin whistle.
       s.Tone(0, 0.5f, 2400, 2400, 0.14f, 0);
       s.Hiss(0, 0.5f, 0.05f, 0.1f, 0.001f, 0.001f);
     }},
    {"crank", [](Synth& s) {
       // The starter turning the engine over: a whirr beating four times a second.
       for (int i = 0; i < 2; ++i) {
         s.Tone(0.25f * static_cast<float>(i), 0.25f, 160, 140, 0.35f, 6, true);
         s.Hiss(0.25f * static_cast<float>(i), 0.25f, 0.2f, 0.8f, 0.01f, 0.05f);
       }
     }},
    {"clunk", [](Synth& s) {
       // A gear jumping out: one dull knock.
       s.Tone(0, 0.25f, 140, 80, 0.7f, 16);
       s.Hiss(0, 0.05f, 0.4f, 0.6f, 0.001f, 0.04f);
     }},
    {"flap", [](Synth& s) {
       // A flat tyre slapping the road once a turn.
       s.Hiss(0, 0.08f, 0.6f, 0.85f, 0.002f, 0.06f);
       s.Tone(0, 0.08f, 90, 70, 0.3f, 30);
       s.Span(0, 0.25f);
     }},
    {"skid", [](Synth& s) {
       // Rubber sliding on tarmac.
       s.Hiss(0, 0.5f, 0.3f, 0.35f, 0.001f, 0.001f);
       s.Tone(0, 0.5f, 900, 900, 0.08f, 0);
     }},
    {"auction_lose", [](Synth& s) {
       // Two falling tones: someone else got the car.
       s.Tone(0, 0.3f, 440, 415, 0.3f, 5);
       s.Tone(0.25f, 0.5f, 349, 311, 0.3f, 4);
     }},
};

}  // namespace

std::vector<std::string_view> ClipLibrary::BuiltInNames() {
  std::vector<std::string_view> names;
  for (const Recipe& recipe : kRecipes) names.push_back(recipe.name);
  return names;
}

std::shared_ptr<AudioClip> ClipLibrary::Synthesise(std::string_view name, int sampleRate) {
  const Recipe* recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes), [&](const Recipe& r) { return r.name == name; });
  if (recipe == std::end(kRecipes)) return nullptr;
  Synth s{sampleRate, {}};
  recipe->make(s);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = sampleRate;
  for (float& v : s.out) v = std::clamp(v, -1.0f, 1.0f);
  clip->samples = std::move(s.out);
  return clip;
}

}  // namespace engine
