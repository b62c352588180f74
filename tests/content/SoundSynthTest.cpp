/*
 * Makes effects and music at 22050 samples a second and checks the raw samples: length, peak,
 * quiet ending, and that no two effects are the same. Nothing is played or compared with stored
 * recordings, so a sound may be retuned as long as it stays within these limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/SoundSynth.h"

using namespace KorrinMirthbay;

namespace {

// Widening to int lets -32768 count as 32768, which 16 bits can't hold. An empty clip has peak 0.
int Peak(const SynthPcm& pcm) {
  int peak = 0;
  for (auto s : pcm.Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SoundSynthTest, EveryRequestedEffectExistsAndPeaksBelowFullScale) {
  const char* requested[] = {
      "Shoot",          "Bubble", "Energy",    "Explode",    "Bomb", "BombHorizontal", "ColorBomb",       "Ice",
      "Cloud",          "Stone",  "Void",      "Sticky",     "Leaf", "LevelComplete",  "StarProgressBar", "ReachedGoal",
      "CoinsPopButton", "Button", "PopupOpen", "PopupClose", "No",   "Prism"};
  for (const char* name : requested) {
    SynthPcm pcm = SoundSynth::MakeEffect(name, 22050);
    // Has to stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(pcm.Samples.empty()) << name;
    EXPECT_LT(pcm.Seconds(), 2.0) << name;
    EXPECT_NEAR(Peak(pcm), SoundSynth::kEffectPeak * 32767, 2) << name;
    // No click at the end: the last samples fade to silence.
    EXPECT_LT(std::abs(pcm.Samples.back()), 200) << name;
  }
  // An unknown name gives an empty clip, not an exception.
  EXPECT_TRUE(SoundSynth::MakeEffect("NoSuchSound", 22050).Samples.empty());
}

TEST(SoundSynthTest, EveryNameOfTheGameHasAClipOfItsOwn) {
  const char* names[] = {
      "Shoot",          "Bubble", "Energy",    "Explode",    "Bomb", "BombHorizontal", "ColorBomb",       "Ice",
      "Cloud",          "Stone",  "Void",      "Sticky",     "Leaf", "LevelComplete",  "StarProgressBar", "ReachedGoal",
      "CoinsPopButton", "Button", "PopupOpen", "PopupClose", "No",   "Prism"};
  std::vector<std::pair<std::string, std::vector<std::int16_t>>> clips;
  for (const char* name : names) {
    std::vector<std::int16_t> samples = SoundSynth::MakeEffect(name, 22050).Samples;
    // Each clip is compared with those before it, so 22 names make 231 comparisons.
    for (const auto& [other, earlier] : clips) EXPECT_NE(samples, earlier) << name << " sounds exactly like " << other;
    clips.emplace_back(name, std::move(samples));
  }
}

TEST(SoundSynthTest, MusicIsAboutAMinuteAndJoinsItsStartWithoutAJump) {
  SynthPcm music = SoundSynth::MakeMusicLoop(22050);
  EXPECT_GT(music.Seconds(), 55.0);
  EXPECT_LT(music.Seconds(), 65.0);
  // The one extra step allows for the cast cutting off the fraction.
  EXPECT_LE(Peak(music), static_cast<int>(SoundSynth::kMusicPeak * 32767) + 1);
  int jump = std::abs(music.Samples.front() - music.Samples.back());
  int typicalStep = std::abs(music.Samples[1000] - music.Samples[1001]);
  // The limit is four times a step taken inside the music, but at least 600: a step of 100 allows
  // 600, a step of 200 allows 800.
  EXPECT_LT(jump, std::max(600, typicalStep * 4));
}

}  // namespace
