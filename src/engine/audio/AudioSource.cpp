/*
 * Plays one clip at a time and judges whether it is playing by the engine clock, not by the mixer,
 * so the answer holds even when no channel was obtained (-1). Channel and playId are passed
 * together to the audio system to name this particular play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

namespace engine {

AudioSystem* AudioSource::System() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
  // Setting the same clip again returns early, so a running play is not cut off.
  if (newClip == clip) return;
  Stop();
  clip = std::move(newClip);
}

void AudioSource::Play() {
  Stop();
  if (!clip || !IsActiveAndEnabled() || !Engine::HasCurrent()) return;
  playing = true;
  // Remembers the mode this play began with, which IsPlaying relies on.
  playingLooped = loop;
  startNanos = Engine::Current().GetClock().TimeNanos();
  AudioSystem* system = System();
  playId = system ? system->NextPlayId() : playId + 1;
  channel = system ? system->Play(*clip, loop, Gain(), playId) : -1;
}

void AudioSource::Stop() {
  if (AudioSystem* system = System(); system && channel >= 0) system->Stop(channel, playId);
  channel = -1;
  playing = false;
}

bool AudioSource::IsPlaying() const {
  if (!playing || !clip || !Engine::HasCurrent()) return false;
  if (playingLooped) return true;
  // The playing flag is not cleared when the clip runs out; elapsed time decides, and exactly at
  // the clip's length the answer is false.
  return Engine::Current().GetClock().TimeNanos() - startNanos < clip->LengthNanos();
}

void AudioSource::SetMuted(bool value) {
  muted = value;
  ApplyGain();
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::ApplyGain() {
  if (AudioSystem* system = System(); system && channel >= 0) system->SetGain(channel, playId, Gain());
}

bool AudioSource::IsAudible() const {
  AudioSystem* system = System();
  return system && IsPlaying() && system->IsSounding(channel, playId);
}

void AudioSource::OnEnable() {
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
