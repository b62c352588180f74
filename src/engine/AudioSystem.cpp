/*
 * Opens the mixer device and shares its channels among the sounds played. Play converts the clip,
 * takes a free channel or the oldest one-shot's, and records the play id and gain in the channels
 * table. Later calls name both channel and play id, and act only while that id still holds the
 * channel. When no device is open, playing returns -1 and the other calls leave the mixer alone.
 */
#include "engine/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/QuietStandardError.h"
#include "engine/ResourceSystem.h"

namespace engine {

namespace {
// Counts successful opens across the whole process, so each opened device has a number of its own
// in its format.
std::uint64_t deviceGeneration = 0;

bool AudioSwitchedOff() {
  const char* off = std::getenv("MIRTHBAY_NO_AUDIO");
  // Unset, empty or "0" leaves audio on; any other text, even "false", switches it off.
  return off && *off && std::strcmp(off, "0") != 0;
}
}  // namespace

AudioSystem::AudioSystem(AudioSettings audioSettings)
    : settings(audioSettings), masterVolume(std::clamp(audioSettings.MasterVolume, 0.0f, 1.0f)) {
  if (!settings.OpenDevice || AudioSwitchedOff()) {
    Log::Warning("Audio is switched off; the game runs without sound");
    return;
  }
  deviceOpen = OpenDevice();
}

AudioSystem::~AudioSystem() {
  // Nothing to undo without a device: a failed OpenDevice has already closed what it began.
  if (!deviceOpen) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::OpenDevice() {
  const LogLevel level = settings.WarnWithoutDevice ? LogLevel::Warning : LogLevel::Information;
  bool opened = false;
  std::string problem;
  {
    // The problem is only noted inside this block and is logged after quiet has ended.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
    } else if (Mix_OpenAudio(settings.Frequency, MIX_DEFAULT_FORMAT, settings.DeviceChannels, settings.ChunkSize) !=
               0) {
      problem = Mix_GetError();
      // The audio subsystem did start, so it is shut down here; the destructor skips it when
      // deviceOpen is false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      opened = true;
    }
  }
  if (!opened) {
    Log::Write(level, "No sound device could be opened (" + problem + "); the game runs without sound");
    return false;
  }
  int frequency = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;
  // The device may run at other values than those requested, so clips are converted to what it
  // reports.
  Mix_QuerySpec(&frequency, &deviceFormat, &deviceChannels);
  format = AudioDeviceFormat{frequency, deviceFormat, deviceChannels, ++deviceGeneration};
  int allocated = Mix_AllocateChannels(std::max(1, settings.MixChannels));
  channels.assign(static_cast<std::size_t>(std::max(allocated, 0)), ChannelUse{});
  for (int channel = 0; channel < allocated; ++channel) Mix_Volume(channel, 0);
  return true;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  if (!deviceOpen) return;
  // Each channel's own gain is stored without the master volume, so the new level is worked out
  // afresh and repeated changes do not add up.
  for (std::size_t channel = 0; channel < channels.size(); ++channel)
    Mix_Volume(static_cast<int>(channel), MixerVolume(channels[channel].gain));
}

int AudioSystem::MixerVolume(float gain) const {
  // A gain of 0.5 under a master volume of 0.8 gives 0.5 * 0.8 * 128 = 51.2, rounded to 51.
  float level = std::clamp(gain, 0.0f, 1.0f) * masterVolume * static_cast<float>(MIX_MAX_VOLUME);
  return static_cast<int>(std::lround(level));
}

int AudioSystem::Play(AudioClip& clip, bool loop, float gain, std::uint64_t playId) {
  if (!deviceOpen) return -1;
  // The clip is converted before a channel is chosen, so one that cannot be played never cuts off
  // another sound.
  Mix_Chunk* chunk = clip.ChunkFor(format);
  if (!chunk) return -1;
  int channel = FreeOrStolenChannel();
  if (channel < 0) return -1;
  // Silent until the volume is set, so a sound never starts at the previous sound's level.
  Mix_Volume(channel, 0);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Sound \"" + clip.Name() + "\" could not be played: " + Mix_GetError());
    return -1;
  }
  // From here the play id owns the channel, and Stop, SetGain and IsSounding accept it.
  channels[static_cast<std::size_t>(channel)] = ChannelUse{playId, gain, loop};
  Mix_Volume(channel, MixerVolume(gain));
  return channel;
}

// Returns the first idle channel, otherwise stops the one-shot with the lowest play id. Ids count
// upwards, so the lowest is the oldest: with 7, a looping 4 and 5 sounding, 5 gives way. Loops are
// never taken, as nothing would start them again.
int AudioSystem::FreeOrStolenChannel() {
  int oldest = -1;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    int channel = static_cast<int>(i);
    if (!Mix_Playing(channel)) return channel;
    if (channels[i].looping) continue;
    if (oldest < 0 || channels[i].playId < channels[static_cast<std::size_t>(oldest)].playId) oldest = channel;
  }
  if (oldest >= 0) {
    Mix_HaltChannel(oldest);
    // Clearing the entry makes the previous owner's id fail in Owns, so it can no longer touch
    // this channel.
    channels[static_cast<std::size_t>(oldest)] = ChannelUse{};
    return oldest;
  }
  if (!warnedBusy) Log::Warning("Every audio channel holds a looping sound; new sounds stay silent");
  warnedBusy = true;
  return -1;
}

bool AudioSystem::Owns(int channel, std::uint64_t playId) const {
  // Id 0 marks an unused entry; without this test a source that has not played would seem to own
  // every cleared channel.
  return deviceOpen && channel >= 0 && channel < MixChannels() && playId != 0 &&
         channels[static_cast<std::size_t>(channel)].playId == playId;
}

void AudioSystem::Stop(int channel, std::uint64_t playId) {
  if (!Owns(channel, playId)) return;
  Mix_HaltChannel(channel);
  channels[static_cast<std::size_t>(channel)] = ChannelUse{};
}

void AudioSystem::SetGain(int channel, std::uint64_t playId, float gain) {
  if (!Owns(channel, playId)) return;
  channels[static_cast<std::size_t>(channel)].gain = gain;
  Mix_Volume(channel, MixerVolume(gain));
}

bool AudioSystem::IsSounding(int channel, std::uint64_t playId) const {
  // The entry stays after a one-shot ends by itself, so owning the channel does not prove that it
  // still sounds.
  return Owns(channel, playId) && Mix_Playing(channel) != 0;
}

int AudioSystem::ChannelVolume(int channel) const {
  if (!deviceOpen || channel < 0 || channel >= MixChannels()) return 0;
  // A volume of -1 asks the mixer for the level without changing it.
  return Mix_Volume(channel, -1);
}

void InstallStandardAudioAndResources(Engine& engine, AudioSettings audio) {
  if (!engine.GetSystem<ResourceSystem>()) engine.AddSystem<ResourceSystem>();
  // When an audio system is already there, it keeps its own settings and the ones passed here are
  // ignored.
  if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>(audio);
}

}  // namespace engine
