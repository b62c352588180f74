#pragma once
// Runs many bot attempts, spread over worker processes: each worker is a fork with an engine
// of its own (the engine and the game keep process-wide state, so threads would share it), and
// takes every J-th attempt. Each attempt's result depends only on its level and seed, so the
// figures are the same for any number of workers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/BotAttempt.h"
#include "level/LevelInfo.h"

namespace KorrinMirthbay {

class GameConfiguration;

struct BotTask {
  const LevelInfo* Level = nullptr;
  std::uint64_t Seed = 0;
};

class BotRunner {
public:
  BotRunner() = delete;

  // The seed of one attempt from the run's seed, the level and the attempt's index.
  static std::uint64_t AttemptSeed(std::uint64_t seed, int level, int attempt);

  // Results in task order. Throws std::runtime_error naming the attempt when a worker dies.
  static std::vector<BotRunResult> Run(const std::vector<BotTask>& tasks, int jobs, const GameConfiguration& config,
                                       const PlayerModel& model, const std::function<void(std::size_t done)>& progress);
};

}  // namespace KorrinMirthbay
