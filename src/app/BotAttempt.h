#pragma once
// One attempt of the bot at a level: the real play scene headless on a fresh memory store,
// every random number drawn from the attempt's seed, shots chosen by ShotChooser and fired
// through the headless player, off by the player model's aim error, until the level is won or lost and its end sequence
// is over.
#include <cstdint>

#include "app/PlayerModel.h"
#include "level/LevelInfo.h"

namespace KorrinMirthbay {

class GameConfiguration;

struct BotRunResult {
  bool Won = false;
  std::int32_t Score = 0;
  int Stars = 0;
  int Shots = 0;
  // Shots whose landing was predicted, and of those the ones that landed where predicted.
  int Predicted = 0;
  int PredictedRight = 0;
  // The attempt neither won nor lost in the time allowed (a level that stalls).
  bool Stalled = false;
};

class BotAttempt {
public:
  BotAttempt() = delete;

  // Game time after which an attempt that has not ended counts as stalled.
  static constexpr double MaxGameSeconds = 1800.0;

  static BotRunResult Play(const LevelInfo& level, std::uint64_t seed, const GameConfiguration& config,
                           const PlayerModel& model);
  // Stars of a won attempt's score by the level's thresholds (0 for a loss).
  static int StarsFor(const LevelInfo& level, bool won, std::int32_t score);
};

}  // namespace KorrinMirthbay
