#pragma once
// Plays one clip at a time. Whether it is playing is kept on the engine clock: a one-shot
// sound plays for exactly its clip's length of game time, with or without an audio device.
// A disabled source, or one on an inactive object, is silent; muting keeps it playing.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> initialClip) : clip(std::move(initialClip)) {}

  // Changing the clip stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> newClip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }

  // Starts the clip from its beginning; does nothing without a clip or while disabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // Mute and volume apply at once, without restarting the sound.
  void SetMuted(bool value);
  bool Muted() const { return muted; }
  void SetVolume(float value);  // 0..1
  float Volume() const { return volume; }
  // Takes effect at the next Play.
  void SetLoop(bool value) { loop = value; }
  bool Loop() const { return loop; }
  // Plays whenever the source becomes enabled and active (e.g. the music).
  void SetPlayOnEnable(bool value) { playOnEnable = value; }
  bool PlayOnEnable() const { return playOnEnable; }

  // Whether the device is sounding this source right now; always false without a device.
  bool IsAudible() const;
  int DeviceChannel() const { return channel; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "AudioSource"; }

private:
  static AudioSystem* System();
  float Gain() const { return muted ? 0.0f : volume; }
  void ApplyGain();

  std::shared_ptr<AudioClip> clip;
  bool muted = false;
  bool loop = false;
  bool playOnEnable = false;
  float volume = 1.0f;
  bool playing = false;
  bool playingLooped = false;  // the loop setting of the current play
  std::int64_t startNanos = 0;
  int channel = -1;
  std::uint64_t playId = 0;
};

}  // namespace engine
