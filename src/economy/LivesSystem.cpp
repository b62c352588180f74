/*
 * Changes the stored life count in single read-modify-write steps, holding no state between calls.
 * The limits come from the configuration passed in, and sums are done in 64 bits before being
 * narrowed.
 */
#include "economy/LivesSystem.h"

#include <algorithm>
#include <string>

#include "core/ProgressKeys.h"
#include "engine/Log.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

std::int32_t LivesSystem::Lives() const { return ProgressKeys::NumLives().Get(); }

std::int32_t LivesSystem::RepairedLives(const GameConfiguration& config) const {
  const std::int32_t stored = Lives();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
  // maximum of 5, a stored 9 becomes 5 and a stored -2 becomes 0.
  const std::int32_t lives = std::clamp(stored, 0, std::max(config.MaxLives, 0));
  if (lives != stored && ProgressKeys::NumLives().Exists()) {
    engine::Log::Warning("The save held " + std::to_string(stored) + " lives, outside 0 to " +
                         std::to_string(config.MaxLives) + "; it now holds " + std::to_string(lives));
    ProgressKeys::NumLives().Set(lives);
  }
  return lives;
}

void LivesSystem::AddLife(const GameConfiguration& config) const {
  // Widened so that a tampered count at the integer limit cannot wrap.
  ProgressKeys::NumLives().Set(
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Lives()} + 1, config.MaxLives)));
}

// At 0 lives the count stays 0.
void LivesSystem::RemoveLife(const GameConfiguration&) const {
  ProgressKeys::NumLives().Set(static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{Lives()} - 1, 0)));
}

void LivesSystem::Refill(const GameConfiguration& config) const { ProgressKeys::NumLives().Set(config.MaxLives); }

}  // namespace KorrinMirthbay
