// The game's sounds and sources on the mixer without a device: the built-in clips are real
// sounds, every sound the content plays has one, a source plays for its clip's length (shorter
// at a higher pitch), loops until stopped, and a missing clip is silent with a warning.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/resources.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

TEST(AudioClips, TheGameSoundsAreBuiltIn) {
  for (std::string_view name : engine::ClipLibrary::BuiltInNames()) {
    auto clip = engine::ClipLibrary::Synthesise(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.1f) << name;
    EXPECT_LT(clip->Length(), 2.0f) << name;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f) << name << " is audible";
    EXPECT_LE(peak, 1.0f) << name << " does not clip";
  }
  EXPECT_EQ(engine::ClipLibrary::Synthesise("no such sound"), nullptr);
}

// Every clip a sound source of the content names, whether its screen is built yet or not.
std::vector<std::string> ClipsNamedByContent() {
  std::vector<std::string> clips;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    if (node.is_object() && node.value("type", "") == "AudioSource" && node.contains("fields") &&
        node["fields"].contains("clip"))
      clips.push_back(node["fields"]["clip"].get<std::string>());
    if (node.is_structured())
      for (const auto& child : node) visit(child);
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::ContentFolder()))
    if (entry.path().extension() == ".json") visit(nlohmann::json::parse(std::ifstream(entry.path())));
  return clips;
}

class GameSounds : public GameTest {};

TEST_F(GameSounds, EverySoundTheGamePlaysHasAClip) {
  engine::AudioMixer* mixer = engine::AudioMixer::Current(world());
  ASSERT_NE(mixer, nullptr);
  std::vector<std::string> clips = ClipsNamedByContent();
  EXPECT_GE(clips.size(), 10u) << "the workshop's sounds are found in the content";
  for (engine::AudioSource* source : world().FindAllOf<engine::AudioSource>(true)) clips.push_back(source->clip);
  for (const std::string& clip : clips) EXPECT_NE(mixer->clips().Get(clip), nullptr) << "'" << clip << "'";
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no sound named"));
}

class MixerTest : public WorldTest {
 protected:
  MixerTest() : mixer(engine::AudioMixer::Install(world, false)) {}
  engine::AudioSource& Source(const std::string& clip) {
    auto& s = Make("Speaker").AddComponent<engine::AudioSource>();
    s.clip = clip;
    return s;
  }
  engine::AudioMixer& mixer;
};

TEST_F(MixerTest, ASourcePlaysForItsClipsLength) {
  float length = mixer.clips().Get("buy")->Length();
  auto& normal = Source("buy");
  auto& fast = Source("buy");
  fast.pitch = 2;
  normal.Play();
  fast.Play();
  EXPECT_EQ(mixer.PlayingVoices(), 2u);
  StepSeconds(length * 0.5f - 0.05f);
  EXPECT_TRUE(normal.isPlaying());
  EXPECT_TRUE(fast.isPlaying());
  StepSeconds(0.1f);
  EXPECT_FALSE(fast.isPlaying()) << "twice the pitch, half the time";
  EXPECT_TRUE(normal.isPlaying());
  StepSeconds(length * 0.5f + 0.05f);
  EXPECT_FALSE(normal.isPlaying());
  EXPECT_EQ(mixer.PlayingVoices(), 0u);
}

TEST_F(MixerTest, LoopsUntilStoppedAndMixesWhilePlaying) {
  auto& spray = Source("spray");
  spray.loop = true;
  spray.Play();
  StepSeconds(3);
  EXPECT_TRUE(spray.isPlaying());
  std::vector<float> out(512, 0.0f);
  mixer.Mix(out.data(), 512);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
  spray.Stop();
  EXPECT_FALSE(spray.isPlaying());
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.Mix(out.data(), 512);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << "silence once stopped";
}

TEST_F(MixerTest, AMissingClipIsSilentWithAWarning) {
  auto& s = Source("horn");
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.PlayCount(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no sound named 'horn'"));
  Source("horn").Play();
  int warnings = 0;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Warning && line.text.find("'horn'") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1) << "one warning per clip name";
}

TEST_F(MixerTest, HidingTheSourceStopsIt) {
  auto& s = Source("door_open");
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer.PlayingVoices(), 0u);
}

// The settings' volumes: master scales everything, a group only its own sources, also a voice
// already playing when the volume changes.
TEST_F(MixerTest, GroupAndMasterVolumesScaleWhatIsHeard) {
  // The loudness of one whole turn of the looped clip, the same wherever the turn starts.
  const size_t turn = mixer.clips().Get("spray")->samples.size();
  auto peak = [&] {
    std::vector<float> out(turn, 0.0f);
    mixer.Mix(out.data(), static_cast<int>(turn));
    double sum = 0;
    for (float s : out) sum += std::fabs(s);
    return static_cast<float>(sum);
  };
  auto& motor = Source("spray");
  motor.loop = true;
  motor.group = "engine";
  motor.Play();
  Step();
  const float full = peak();
  ASSERT_GT(full, 0.01f);
  mixer.SetGroupVolume("", 0);  // the untagged sources: not this one
  Step();
  EXPECT_NEAR(peak(), full, full * 0.01f);
  mixer.SetGroupVolume("engine", 0);
  Step();
  EXPECT_EQ(peak(), 0.0f);
  mixer.SetGroupVolume("engine", 1);
  mixer.masterVolume = 0;
  Step();
  EXPECT_EQ(peak(), 0.0f);
  EXPECT_EQ(mixer.GroupVolume("never set"), 1.0f);
  mixer.SetGroupVolume("engine", 7);
  EXPECT_EQ(mixer.GroupVolume("engine"), 1.0f) << "clamped";
}

}  // namespace
}  // namespace wrenchly::testing
