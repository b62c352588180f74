#pragma once
// A sound in memory: 16-bit signed PCM, mono or interleaved stereo, at its own sample
// rate. The mixer's copy (converted to the device's format on first play) is owned by the
// clip, and the chunk that points into it is freed before the samples it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// What the open device plays; a clip converts itself to it once.
struct AudioDeviceFormat {
  int Frequency = 0;
  std::uint16_t Format = 0;  // an SDL audio format
  int Channels = 0;
  std::uint64_t Generation = 0;  // changes each time a device is opened
  bool operator==(const AudioDeviceFormat&) const = default;
};

class AudioClip {
public:
  static constexpr int kDefaultSampleRate = 44100;

  // Throws std::invalid_argument for a channel count other than 1 or 2, a sample rate out
  // of 8000..192000 Hz, or samples that do not fill whole frames.
  AudioClip(std::string clipName, std::vector<std::int16_t> pcm, int channelCount = 1,
            int sampleRate = kDefaultSampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int SampleRate() const { return rate; }
  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  // Length in seconds, and exactly in nanoseconds for the engine clock.
  double Length() const { return static_cast<double>(LengthNanos()) * 1e-9; }
  std::int64_t LengthNanos() const;
  const std::vector<std::int16_t>& Samples() const { return samples; }

  // The mixer chunk for this device, made on first use; nullptr (logged) when the clip is
  // empty or cannot be converted.
  Mix_Chunk* ChunkFor(const AudioDeviceFormat& device);

private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  bool Convert(const AudioDeviceFormat& device);

  std::string name;
  std::vector<std::int16_t> samples;
  int channels;
  int rate;
  // Declared before the chunk so that the chunk, which points into it, goes first.
  std::vector<std::uint8_t> deviceBuffer;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  AudioDeviceFormat chunkFormat;
  bool conversionFailed = false;
};

}  // namespace engine
