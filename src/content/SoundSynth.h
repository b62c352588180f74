#pragma once
// The game's sounds, synthesised at start: no recorded audio ships with the game. Each effect
// is a few oscillators and filtered noise under an envelope; the music is a calm loop of bass,
// pad and melody that repeats without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace KorrinMirthbay {

struct SynthPcm {
  int SampleRate = 44100;
  std::vector<std::int16_t> Samples;  // mono
  double Seconds() const { return SampleRate > 0 ? static_cast<double>(Samples.size()) / SampleRate : 0.0; }
};

class SoundSynth {
public:
  // Every effect name the game requests, in a fixed order.
  static const std::vector<std::string>& EffectNames();
  // The effect of that name; an unknown name gives an empty clip.
  static SynthPcm MakeEffect(const std::string& name, int sampleRate);
  // About a minute of music whose end joins its start.
  static SynthPcm MakeMusicLoop(int sampleRate);
  // Effects peak at this fraction of full scale so that many overlapping pops do not clip.
  static constexpr float kEffectPeak = 0.32f;
  static constexpr float kMusicPeak = 0.22f;
};

}  // namespace KorrinMirthbay
