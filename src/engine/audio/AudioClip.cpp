/*
 * Holds checked PCM samples and prepares the SDL_mixer chunk for the open device. ChunkFor caches
 * the result per device format and calls Convert when the format changes; Convert either points
 * the chunk straight at the samples or streams them into deviceBuffer first. Either way the chunk
 * borrows memory the clip owns, so the clip has to outlive its playback.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {

// Mix_FreeChunk halts channels still playing the chunk; for a quick-loaded chunk it leaves the
// audio memory alone, which the clip's vectors free themselves.
void AudioClip::ChunkDeleter::operator()(Mix_Chunk* mixChunk) const { Mix_FreeChunk(mixChunk); }

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> pcm, int channelCount, int sampleRate)
    : name(std::move(clipName)), samples(std::move(pcm)), channels(channelCount), rate(sampleRate) {
  // The channel count is checked first because the whole-frame test below divides by it.
  if (channels != 1 && channels != 2) throw std::invalid_argument("clip \"" + name + "\" needs 1 or 2 channels");
  if (rate < 8000 || rate > 192000) throw std::invalid_argument("clip \"" + name + "\" has an unusable sample rate");
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("clip \"" + name + "\" does not hold whole frames");
}

AudioClip::~AudioClip() = default;

// Multiplying before dividing keeps the fraction of a second: 22050 frames at 44100 Hz give
// 500,000,000 ns, where dividing first would give 0.
std::int64_t AudioClip::LengthNanos() const { return static_cast<std::int64_t>(Frames()) * 1'000'000'000LL / rate; }

Mix_Chunk* AudioClip::ChunkFor(const AudioDeviceFormat& device) {
  // The comparison includes Generation, so a reopened device gets a fresh chunk even with
  // identical settings.
  if (chunk && chunkFormat == device) return chunk.get();
  // A failure is remembered for its format, so repeated plays neither convert nor log again; a
  // newly opened device gets another try.
  if (conversionFailed && chunkFormat == device) return nullptr;
  // The old chunk may point into deviceBuffer, so it is freed before the buffer is cleared.
  chunk.reset();
  deviceBuffer.clear();
  chunkFormat = device;
  conversionFailed = !Convert(device);
  return chunk.get();
}

bool AudioClip::Convert(const AudioDeviceFormat& device) {
  if (samples.empty()) return false;
  // Quick loading converts nothing, so sample format, channels and rate must all match.
  if (device.Format == AUDIO_S16SYS && device.Channels == channels && device.Frequency == rate) {
    // Already in the device's form: the mixer plays the samples where they are, without a
    // second copy. It only reads them.
    auto* own = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
    chunk.reset(Mix_QuickLoad_RAW(own, static_cast<Uint32>(samples.size() * sizeof(std::int16_t))));
    if (!chunk) Log::Error("Sound \"" + name + "\" could not be loaded into the mixer: " + Mix_GetError());
    return chunk != nullptr;
  }
  // A stream converts a piece at a time, so that converting a long track (the music) never
  // holds more than the result and one piece: a whole-buffer conversion needs room for the
  // largest intermediate form, many times the result.
  std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, device.Format,
                         static_cast<Uint8>(device.Channels), device.Frequency),
      &SDL_FreeAudioStream);
  if (!stream) {
    Log::Error("Sound \"" + name + "\" cannot be converted for the audio device: " + SDL_GetError());
    return false;
  }
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  // Estimates output bytes per input byte: mono 22050 Hz to 16-bit stereo at 44100 Hz gives 2 * 2
  // * 1 = 4.
  const double growth = static_cast<double>(device.Frequency) / std::max(rate, 1) *
                        static_cast<double>(device.Channels) / std::max(channels, 1) *
                        static_cast<double>(SDL_AUDIO_BITSIZE(device.Format)) / 16.0;
  if (static_cast<double>(bytes) * growth > static_cast<double>(std::numeric_limits<int>::max())) {
    Log::Error("Sound \"" + name + "\" is too long to play");
    return false;
  }
  deviceBuffer.clear();
  deviceBuffer.reserve(static_cast<std::size_t>(static_cast<double>(bytes) * growth) + 4096);
  // Moves what the stream has ready to the end of deviceBuffer, then trims to the bytes actually
  // received. Nothing ready counts as success, since a resampler may hold input back until more
  // arrives.
  auto drain = [&] {
    const int available = SDL_AudioStreamAvailable(stream.get());
    if (available <= 0) return true;
    const std::size_t at = deviceBuffer.size();
    deviceBuffer.resize(at + static_cast<std::size_t>(available));
    const int got = SDL_AudioStreamGet(stream.get(), deviceBuffer.data() + at, available);
    if (got < 0) return false;
    deviceBuffer.resize(at + static_cast<std::size_t>(got));
    return true;
  };
  constexpr std::size_t kPiece = std::size_t{64} * 1024;
  const auto* source = reinterpret_cast<const std::uint8_t*>(samples.data());
  bool ok = true;
  for (std::size_t at = 0; ok && at < bytes; at += kPiece) {
    // Full pieces are 65536 bytes, a multiple of both the 2-byte mono and 4-byte stereo frame, so
    // no frame is split between pieces.
    const std::size_t piece = std::min(kPiece, bytes - at);
    ok = SDL_AudioStreamPut(stream.get(), source + at, static_cast<int>(piece)) == 0 && drain();
  }
  // Flushing releases the tail the stream still holds for resampling; without it the end of the
  // sound would be lost.
  ok = ok && SDL_AudioStreamFlush(stream.get()) == 0 && drain();
  if (!ok || deviceBuffer.empty()) {
    Log::Error("Sound \"" + name + "\" could not be converted: " + SDL_GetError());
    deviceBuffer.clear();
    return false;
  }
  // Made only once the buffer has its final size, because growing the vector could move the memory
  // the chunk points to.
  chunk.reset(Mix_QuickLoad_RAW(deviceBuffer.data(), static_cast<Uint32>(deviceBuffer.size())));
  if (!chunk) {
    Log::Error("Sound \"" + name + "\" could not be loaded into the mixer: " + Mix_GetError());
    deviceBuffer.clear();
    return false;
  }
  return true;
}

}  // namespace engine
