/*
 * Tracks a source's play state and passes plays and stops to the hooks.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/log.h"

namespace engine {

void RegisterAudioTypes() { (void)ComponentType::Of<AudioSource>(); }

void AudioSource::Play() {
  // Set before onPlay, whose handler may call MarkFinished at once for a missing clip.
  playing_ = true;
  ++playCount_;
  Log::Debugf("Sound '{}' on '{}'", clip, name());
  if (onPlay) onPlay(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (onStop) onStop(*this);
}

}  // namespace engine
