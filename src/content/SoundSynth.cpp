/*
 * Renders the sound effects and the music loop as mono 16-bit samples by arithmetic alone. Each
 * effect name maps to a recipe that takes a sample rate and returns samples of free loudness, and
 * ToPcm then scales their loudest point to a set peak, so the factors inside a recipe set only its
 * balance. Most recipes go through Render, which must call the voice once per sample in rising
 * order, because voices carry phase, noise and filter state from one sample to the next. Noise
 * seeds are fixed, so equal rates give equal sounds.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace KorrinMirthbay {

namespace {

constexpr double kTau = 6.283185307179586;

// A small deterministic noise source, so that every start sounds the same.
class Noise {
public:
  // A state of zero would stay zero through the shifts and give constant output, so seed 0 becomes
  // 1.
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state runs from 1 to 2^32 - 1, so the result stays strictly between -1 and 1.
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }

private:
  std::uint32_t state;
};

// One-pole low-pass filter.
class LowPass {
public:
  LowPass(double cutoff, int rate) { SetCutoff(cutoff, rate); }
  // Only the coefficient changes and y is kept, so a voice can sweep the cutoff at every sample
  // without a jump in the output.
  void SetCutoff(double cutoff, int rate) { a = 1.0 - std::exp(-kTau * cutoff / rate); }
  double Process(double x) {
    y += a * (x - y);
    return y;
  }

private:
  double a = 0.0;
  double y = 0.0;
};

double Envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  // Starts at 1 when the attack ends and has fallen to about 0.37 one decay time later.
  return std::exp(-(t - attack) / decay);
}

using Voice = std::function<double(double t, int i)>;

std::vector<double> Render(double seconds, int rate, const Voice& voice) {
  std::vector<double> out(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) / rate, static_cast<int>(i));
  // A short fade at the end removes the click of a cut waveform.
  std::size_t fade = std::min<std::size_t>(out.size(), static_cast<std::size_t>(rate * 0.004));
  // The last sample becomes 0 and the factor rises going backwards: at 22050 Hz the fade is 88
  // samples, the first of them scaled by 87/88. With no samples the loop never divides.
  for (std::size_t k = 0; k < fade; ++k) out[out.size() - 1 - k] *= static_cast<double>(k) / fade;
  return out;
}

SynthPcm ToPcm(const std::vector<double>& samples, int rate, float peak) {
  // The tiny floor keeps an all-silent input from dividing by zero below.
  double max = 1e-9;
  for (double s : samples) max = std::max(max, std::fabs(s));
  SynthPcm pcm;
  pcm.SampleRate = rate;
  pcm.Samples.resize(samples.size());
  // With a peak of 0.32 the loudest sample lands at about 10485 of 32767.
  double gain = peak / max * 32767.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    pcm.Samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -32767.0, 32767.0)));
  }
  return pcm;
}

// Note 69 is 440 Hz and 12 steps double the pitch, so 60 gives about 261.6 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<double> Whoosh(int rate, bool reverse, double seconds, double cutoffFrom, double cutoffTo) {
  Noise noise(7);
  LowPass lp(cutoffFrom, rate);
  return Render(seconds, rate, [&](double t, int) {
    double u = t / seconds;
    // Reversed, the level grows to the very end, where Render's fade cuts it off. Otherwise it
    // swells and is practically silent from u = 1/1.4, about 0.71, since min holds the sine at
    // half a turn.
    double shape = reverse ? std::pow(u, 2.0) : std::sin(3.14159 * std::min(1.0, u * 1.4)) * (1.0 - u);
    lp.SetCutoff(cutoffFrom + (cutoffTo - cutoffFrom) * u, rate);
    return lp.Process(noise.Next()) * shape;
  });
}

std::vector<double> Pop(int rate, double from, double to, double seconds, double noiseAmount) {
  Noise noise(11);
  LowPass lp(2500, rate);
  double phase = 0.0;
  return Render(seconds, rate, [&](double t, int) {
    double f = to + (from - to) * std::exp(-t * 40.0);
    // The phase is summed step by step because f changes: sin(kTau * f * t) would apply the new
    // pitch to all the time already past and bend the sweep. Bubble falls from 1700 Hz to about
    // 1321 Hz after 25 ms, heading for 1100.
    phase += kTau * f / rate;
    double body = std::sin(phase) * Envelope(t, 0.002, seconds * 0.3);
    double splash = lp.Process(noise.Next()) * noiseAmount * Envelope(t, 0.001, 0.02);
    return body + splash;
  });
}

std::vector<double> Boom(int rate, double seconds, double sweepTo) {
  Noise noise(23);
  LowPass lp(900, rate);
  double phase = 0.0;
  return Render(seconds, rate, [&](double t, int) {
    // Starts at 145 Hz and sinks towards 55; sweepTo adds a steady slope in Hz per second, so 0
    // leaves the fall alone.
    double f = 55.0 + 90.0 * std::exp(-t * 12.0) + sweepTo * t;
    phase += kTau * f / rate;
    lp.SetCutoff(200.0 + 1600.0 * std::exp(-t * 8.0), rate);
    return 0.8 * std::sin(phase) * Envelope(t, 0.003, seconds * 0.35) +
           lp.Process(noise.Next()) * 1.6 * Envelope(t, 0.001, seconds * 0.25);
  });
}

std::vector<double> Bell(int rate, double baseHz, double seconds) {
  // Inharmonic partials give the metallic ring of a small bell.
  const double partials[] = {1.0, 2.76, 5.4, 8.93};
  const double weights[] = {1.0, 0.5, 0.25, 0.12};
  return Render(seconds, rate, [&](double t, int) {
    double s = 0.0;
    // Higher partials are weaker and fade faster, with decay rates of 2.5, 5.5, 8.5 and 11.5 per
    // second, so the ring mellows as it dies.
    for (int k = 0; k < 4; ++k)
      s += weights[k] * std::sin(kTau * baseHz * partials[k] * t) * std::exp(-t * (2.5 + 3.0 * k));
    return s * std::min(1.0, t / 0.002);
  });
}

std::vector<double> Arpeggio(int rate, const std::vector<int>& notes, double step, double ring, double brightness) {
  double seconds = step * static_cast<double>(notes.size()) + ring;
  return Render(seconds, rate, [&](double t, int) {
    double s = 0.0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
      double start = step * static_cast<double>(k);
      // Starts rise with k, so no later note has begun either. Earlier notes keep sounding under
      // the new one.
      if (t < start) break;
      double lt = t - start;
      double f = NoteHz(notes[k]);
      double tone = std::sin(kTau * f * lt) + brightness * std::sin(kTau * 2.0 * f * lt) +
                    0.3 * brightness * std::sin(kTau * 3.0 * f * lt);
      s += tone * Envelope(lt, 0.005, ring * 0.5);
    }
    return s;
  });
}

std::vector<double> Crack(int rate, double seconds, double cutoff, std::uint32_t seed, double ringHz) {
  Noise noise(seed);
  LowPass lp(cutoff, rate);
  LowPass lp2(cutoff * 0.25, rate);
  // At 22050 Hz a click is the first 40 samples of every 396, during the first half only, and
  // lifts the noise gain from 0.5 to 1.5. The rate must be at least 56, or the divisor becomes
  // zero.
  return Render(seconds, rate, [&](double t, int i) {
    // A few sharp clicks followed by a short grainy tail.
    double clicks = (i % static_cast<int>(rate * 0.018) < 40 && t < seconds * 0.5) ? 1.0 : 0.0;
    // Both filters need the same noise value: their difference then keeps roughly the band between
    // a quarter of the cutoff and the cutoff.
    double n = noise.Next();
    double band = lp.Process(n) - lp2.Process(n);
    double ring = ringHz > 0 ? 0.4 * std::sin(kTau * ringHz * t) * std::exp(-t * 18.0) : 0.0;
    return band * (0.5 + clicks) * Envelope(t, 0.001, seconds * 0.3) + ring;
  });
}

// The map sorts by name, and that order becomes the order of EffectNames and of the sound cache.
// Adding or renaming an effect makes SoundBank reject an older cache; changing only a recipe does
// not, so that needs a new kCacheVersion.
const std::map<std::string, std::function<std::vector<double>(int)>>& Effects() {
  static const std::map<std::string, std::function<std::vector<double>(int)>> effects = {
      {"Shoot", [](int r) { return Whoosh(r, false, 0.22, 600, 3500); }},
      {"Bubble", [](int r) { return Pop(r, 1700, 1100, 0.07, 0.2); }},
      {"Explode", [](int r) { return Pop(r, 950, 320, 0.16, 0.8); }},
      {"Bomb", [](int r) { return Boom(r, 0.7, 0.0); }},
      {"BombHorizontal",
       [](int r) {
         auto boom = Boom(r, 0.6, 0.0);
         auto swish = Whoosh(r, false, 0.6, 400, 5000);
         for (std::size_t i = 0; i < boom.size() && i < swish.size(); ++i) boom[i] += 2.0 * swish[i];
         return boom;
       }},
      {"ColorBomb",
       [](int r) {
         auto burst = Boom(r, 0.8, 0.0);
         auto sparkle = Arpeggio(r, {72, 76, 79, 84, 88, 91}, 0.045, 0.45, 0.6);
         // The longer length must be set first, or the mixing loop could write past the end of
         // burst.
         burst.resize(std::max(burst.size(), sparkle.size()), 0.0);
         for (std::size_t i = 0; i < sparkle.size(); ++i) burst[i] += 0.5 * sparkle[i];
         return burst;
       }},
      {"Ice", [](int r) { return Crack(r, 0.28, 9000, 31, 3100); }},
      {"Cloud", [](int r) { return Whoosh(r, false, 0.3, 300, 900); }},
      {"Stone", [](int r) { return Crack(r, 0.3, 2200, 41, 0); }},
      {"Void", [](int r) { return Whoosh(r, true, 0.45, 300, 4000); }},
      {"Sticky",
       [](int r) {
         double phase = 0.0;
         return Render(0.3, r, [&](double t, int) {
           // Slides from 180 to 90 Hz with a 40 Hz wobble 22 times a second; tanh then flattens
           // the wave for a rougher tone.
           double f = 180.0 - 90.0 * t / 0.3 + 40.0 * std::sin(kTau * 22.0 * t);
           phase += kTau * f / r;
           return std::tanh(2.5 * std::sin(phase)) * Envelope(t, 0.01, 0.12);
         });
       }},
      // A glassy shimmer: two bells a fifth apart over a quick rising sparkle.
      {"Prism",
       [](int r) {
         auto shimmer = Arpeggio(r, {84, 88, 91, 96}, 0.035, 0.35, 0.45);
         auto low = Bell(r, 1046.5, 0.5);
         auto high = Bell(r, 1568.0, 0.4);
         // The low bell lasts 0.5 s and the arpeggio 0.49 s, so without this the mix would overrun
         // the buffer.
         shimmer.resize(std::max({shimmer.size(), low.size(), high.size()}), 0.0);
         for (std::size_t i = 0; i < low.size(); ++i) shimmer[i] += 0.45 * low[i];
         for (std::size_t i = 0; i < high.size(); ++i) shimmer[i] += 0.3 * high[i];
         return shimmer;
       }},
      {"Leaf",
       [](int r) {
         auto rustle = Crack(r, 0.2, 5000, 53, 0);
         auto chime = Bell(r, 1320.0, 0.6);
         // Leading silence lets the rustle be heard 0.08 s before the chime.
         chime.insert(chime.begin(), static_cast<std::size_t>(r * 0.08), 0.0);
         chime.resize(std::max(chime.size(), rustle.size()), 0.0);
         for (std::size_t i = 0; i < rustle.size(); ++i) chime[i] += 0.6 * rustle[i];
         return chime;
       }},
      {"Energy",
       [](int r) {
         double phase = 0.0;
         return Render(0.35, r, [&](double t, int) {
           double f = 220.0 * std::pow(8.0, t / 0.35);
           // This phase counts whole cycles, not radians, so its fraction is the place within the
           // saw's ramp.
           phase += f / r;
           double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
           return saw * Envelope(t, 0.01, 0.2);
         });
       }},
      {"LevelComplete",
       [](int r) {
         return Arpeggio(r, {60, 64, 67, 72, 67, 72, 76}, 0.13, 0.9, 0.5);
       }},
      {"StarProgressBar",
       [](int r) {
         return Arpeggio(r, {79, 84}, 0.07, 0.5, 0.3);
       }},
      {"ReachedGoal", [](int r) { return Bell(r, 880.0, 1.0); }},
      {"CoinsPopButton",
       [](int r) {
         return Render(0.25, r, [](double t, int) {
           double a = std::sin(kTau * 2093.0 * t) * std::exp(-t * 25.0);
           // Measuring from 0.06 s starts the second tone at zero, without a click.
           double b = t > 0.06 ? std::sin(kTau * 3136.0 * (t - 0.06)) * std::exp(-(t - 0.06) * 22.0) : 0.0;
           return a + b;
         });
       }},
      {"Button", [](int r) { return Pop(r, 1400, 700, 0.05, 0.1); }},
      {"PopupOpen",
       [](int r) {
         return Arpeggio(r, {67, 74}, 0.05, 0.2, 0.2);
       }},
      {"PopupClose",
       [](int r) {
         return Arpeggio(r, {74, 67}, 0.05, 0.15, 0.2);
       }},
      // A low, dull falling pair: the tap landed, but nothing can happen yet.
      {"No",
       [](int r) {
         return Arpeggio(r, {50, 46}, 0.08, 0.16, 0.6);
       }},
  };
  return effects;
}

}  // namespace

const std::vector<std::string>& SoundSynth::EffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [name, make] : Effects()) v.push_back(name);
    return v;
  }();
  return names;
}

SynthPcm SoundSynth::MakeEffect(const std::string& name, int sampleRate) {
  auto it = Effects().find(name);
  if (it == Effects().end()) return SynthPcm{sampleRate, {}};
  return ToPcm(it->second(sampleRate), sampleRate, kEffectPeak);
}

SynthPcm SoundSynth::MakeMusicLoop(int rate) {
  // 32 bars of 4 beats at 128 beats per minute: 60 s. Chords I-vi-IV-V in C, a soft pad,
  // a walking bass and a pentatonic melody picked by a fixed pattern.
  constexpr double kBeat = 60.0 / 128.0;
  constexpr int kBars = 32;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int melody[16] = {76, 79, 81, 79, 76, 74, 72, 74, 76, 72, 69, 72, 74, 76, 79, 76};
  const double seconds = kBeat * 4 * kBars;
  std::vector<double> out(static_cast<std::size_t>(seconds * rate), 0.0);
  LowPass padFilter(1200, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double beat = t / kBeat;
    int bar = static_cast<int>(beat / 4.0);
    const int* chord = chords[bar % 4];
    double inBar = beat - bar * 4.0;
    // Pad: three detuned triangle-ish voices, swelling over each bar.
    double pad = 0.0;
    for (int k = 0; k < 3; ++k) {
      double f = NoteHz(chord[k]);
      // The copy 0.3% sharp drifts against the main tone, which gives a slow shimmer.
      pad += std::sin(kTau * f * t) + 0.3 * std::sin(kTau * f * 1.003 * t);
    }
    // The swell is 0.6 at both ends of a bar and 1.0 in its middle, so the level does not jump at
    // bar lines.
    pad = padFilter.Process(pad) * (0.6 + 0.4 * std::sin(3.14159 * inBar / 4.0));
    // Bass: root on beats 1 and 3, fifth on 2 and 4.
    int beatInBar = static_cast<int>(inBar);
    double lt = inBar - beatInBar;
    // The root drops two octaves and odd beats, counted from 0, add a fifth: the first chord gives
    // 36 and 43.
    int bassNote = chord[0] - 24 + ((beatInBar % 2) ? 7 : 0);
    double bass = std::sin(kTau * NoteHz(bassNote) * t) * std::exp(-lt * 3.0);
    // Melody: eighth notes, resting on every fourth, bell-like.
    int eighth = static_cast<int>(beat * 2.0);
    double et = beat * 2.0 - eighth;
    double lead = 0.0;
    // The melody is also silent in the last two of every eight bars.
    if (eighth % 4 != 3 && (bar % 8) < 6) {
      // eighth counts from the start of the piece, so eighth / 2 is the beat and two eighths share
      // a note. Eighth 10 is beat 5 in bar 1: index 6, note 72.
      double f = NoteHz(melody[(eighth / 2 + bar) % 16]);
      lead =
          (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2 * f * t)) * std::exp(-et * 2.5) * std::min(1.0, et * 40.0);
    }
    out[i] = 0.35 * pad + 0.5 * bass + 0.3 * lead;
  }
  // Cross-fade the last half second into the start so the loop has no seam.
  std::size_t fade = static_cast<std::size_t>(rate * 0.5);
  for (std::size_t k = 0; k < fade && k < out.size(); ++k) {
    double w = static_cast<double>(k) / fade;
    // At k = 0 this is purely the sample that follows the last one kept, so the wrap continues the
    // wave; by the end of the fade the original start has taken over.
    out[k] = out[k] * w + out[out.size() - fade + k] * (1.0 - w);
  }
  // The blended tail must go only after the fade has read it. At 22050 Hz this leaves 59.5 s.
  out.resize(out.size() - fade);
  return ToPcm(out, rate, kMusicPeak);
}

}  // namespace KorrinMirthbay
