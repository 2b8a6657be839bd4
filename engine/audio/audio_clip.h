#pragma once
// Sound clips: mono float samples. The game's own sounds are synthesised when first played
// (BuiltInNames); any other clip is read from content/sounds/<name>.wav.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

class ClipLibrary {
 public:
  // The clip by name; null (with one warning per name) when it is neither built in nor a
  // readable file.
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  // A clip made in code, for the built-in names; null for other names.
  static std::shared_ptr<AudioClip> Synthesise(std::string_view name, int sampleRate = 44100);
  static std::vector<std::string_view> BuiltInNames();

 private:
  struct Slot {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
  };
  std::vector<Slot> cache_;
};

}  // namespace engine
