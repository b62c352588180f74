/*
 * Holds a clip as 16-bit samples and converts it to the audio device's format when a play first
 * needs it. The converted chunk is kept and reused until a different device format is asked for.
 * The chunk points into deviceBuffer, so the two must be replaced together.
 */
#include "engine/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* mixChunk) const { Mix_FreeChunk(mixChunk); }

// Refuses samples the later arithmetic could not handle: LengthNanos divides by the rate, and a
// stereo clip of 5 samples would end in half a frame.
AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> pcm, int channelCount, int sampleRate)
    : name(std::move(clipName)), samples(std::move(pcm)), channels(channelCount), rate(sampleRate) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("clip \"" + name + "\" needs 1 or 2 channels");
  if (rate < 8000 || rate > 192000) throw std::invalid_argument("clip \"" + name + "\" has an unusable sample rate");
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("clip \"" + name + "\" does not hold whole frames");
}

AudioClip::~AudioClip() = default;

std::int64_t AudioClip::LengthNanos() const {
  // Multiplying first keeps the fraction: 66150 frames at 44100 Hz give 1500000000 ns, where
  // dividing first would give one whole second.
  return static_cast<std::int64_t>(Frames()) * 1'000'000'000LL / rate;
}

Mix_Chunk* AudioClip::ChunkFor(const AudioDeviceFormat& device) {
  if (chunk && chunkFormat == device) return chunk.get();
  // A failure is remembered per format, so a clip played often neither retries the conversion nor
  // logs its error each time.
  if (conversionFailed && chunkFormat == device) return nullptr;
  // The old chunk goes before the buffer it points into is cleared.
  chunk.reset();
  deviceBuffer.clear();
  chunkFormat = device;
  conversionFailed = !Convert(device);
  return chunk.get();
}

bool AudioClip::Convert(const AudioDeviceFormat& device) {
  if (samples.empty()) return false;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, device.Format,
                                static_cast<Uint8>(device.Channels), device.Frequency);
  if (built < 0) {
    Log::Error("Sound \"" + name + "\" cannot be converted for the audio device: " + SDL_GetError());
    return false;
  }
  std::size_t bytes = samples.size() * sizeof(std::int16_t);
  // SDL counts bytes in an int, and the buffer must hold len times len_mult. With a len_mult of 4
  // the longest clip accepted is 536870911 bytes.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max() / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
    Log::Error("Sound \"" + name + "\" is too long to play");
    return false;
  }
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place, so the buffer starts at the largest size the steps can need, with the
  // source samples at its front.
  deviceBuffer.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(deviceBuffer.data(), samples.data(), bytes);
  if (built > 0) {
    cvt.buf = deviceBuffer.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Sound \"" + name + "\" could not be converted: " + SDL_GetError());
      deviceBuffer.clear();
      return false;
    }
    // The conversion needs room for its largest intermediate form, many times the result
    // for a long track: give that back at once.
    deviceBuffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    deviceBuffer.shrink_to_fit();
  } else {
    deviceBuffer.resize(bytes);
  }
  // The mixer does not copy these bytes: deviceBuffer must not be resized or freed while the chunk
  // is in use.
  chunk.reset(Mix_QuickLoad_RAW(deviceBuffer.data(), static_cast<Uint32>(deviceBuffer.size())));
  if (!chunk) {
    Log::Error("Sound \"" + name + "\" could not be loaded into the mixer: " + Mix_GetError());
    deviceBuffer.clear();
    return false;
  }
  return true;
}

}  // namespace engine
