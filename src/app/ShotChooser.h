#pragma once
// The bot's decision for one shot: every angle across the valid range, for the held bubble
// and (when a swap is possible) the next one, each predicted to its landing slot and valued
// there; angles that land in the same slot are one choice, aimed at the middle of their span.
// A little seeded noise on the values makes runs differ like players do.
#include <cstdint>
#include <optional>
#include <random>

#include "app/BotBoard.h"
#include "app/ShotPredictor.h"

namespace KorrinMirthbay {

struct BotChoice {
  bool Swap = false;
  float Degrees = 90.0f;
  std::optional<BotLanding> Predicted;
  double Value = 0.0;
};

class ShotChooser {
public:
  // The aim is valid strictly between these; the bot keeps half a degree inside.
  static constexpr float MinDegrees = 30.5f;
  static constexpr float MaxDegrees = 149.5f;
  static constexpr float StepDegrees = 0.5f;
  // Spread of the noise added to each choice's value, in units of one popped bubble.
  static constexpr double DefaultNoise = 2.0;

  explicit ShotChooser(std::uint64_t seed, double noise = DefaultNoise, bool swaps = true);

  BotChoice Choose(const BotBoard& board);

private:
  struct Option {
    BotChoice Choice;
    double Score = 0.0;
  };
  void AddOptions(const BotBoard& board, std::int32_t code, bool energy, bool swap, std::vector<Option>& options);

  std::mt19937_64 rng;
  double noise;
  bool swaps;
};

}  // namespace KorrinMirthbay
