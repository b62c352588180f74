#pragma once
// The audio device, opened once through SDL_mixer. Without a device (none present, or it
// is switched off) the system says so once and carries on as a null service: sources keep
// their timing on the engine clock, so the game behaves the same with or without sound.
#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/EngineSystem.h"

namespace engine {

class Engine;

struct AudioSettings {
  int Frequency = 44100;
  int DeviceChannels = 2;
  int ChunkSize = 1024;
  // Voices that can sound at once; when all are busy the oldest one-shot sound gives way.
  int MixChannels = 32;
  // Below full scale, so that several loud sounds together do not clip.
  float MasterVolume = 0.8f;
  // False, or MIRTHBAY_NO_AUDIO=1 in the environment, runs without a device.
  bool OpenDevice = true;
  // A missing device is a warning for a player; for scripted runs (often on machines without a
  // sound card) it is information.
  bool WarnWithoutDevice = true;
};

class AudioSystem : public EngineSystem {
public:
  explicit AudioSystem(AudioSettings audioSettings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool HasDevice() const { return deviceOpen; }
  const AudioDeviceFormat& DeviceFormat() const { return format; }
  int MixChannels() const { return static_cast<int>(channels.size()); }
  float MasterVolume() const { return masterVolume; }
  // Clamped to 0..1; applies at once to what is sounding.
  void SetMasterVolume(float volume);

  // For AudioSource. Each play has its own id, so a source only ever touches the channel
  // while it still carries its own sound. Play returns the channel, or -1 when silent.
  std::uint64_t NextPlayId() { return ++lastPlayId; }
  int Play(AudioClip& clip, bool loop, float gain, std::uint64_t playId);
  void Stop(int channel, std::uint64_t playId);
  void SetGain(int channel, std::uint64_t playId, float gain);
  bool IsSounding(int channel, std::uint64_t playId) const;
  // The mixer volume (0..128) of a channel, for diagnostics.
  int ChannelVolume(int channel) const;

private:
  struct ChannelUse {
    std::uint64_t playId = 0;
    float gain = 0.0f;
    bool looping = false;
  };
  bool OpenDevice();
  bool Owns(int channel, std::uint64_t playId) const;
  int MixerVolume(float gain) const;
  int FreeOrStolenChannel();

  AudioSettings settings;
  bool deviceOpen = false;
  AudioDeviceFormat format;
  float masterVolume;
  std::vector<ChannelUse> channels;
  std::uint64_t lastPlayId = 0;
  bool warnedBusy = false;
};

// Adds the resource loader and the audio system, in that order, unless present.
void InstallStandardAudioAndResources(Engine& engine, AudioSettings audio = {});

}  // namespace engine
