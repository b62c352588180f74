#include "economy/LivesSystem.h"

#include <algorithm>

#include "core/ProgressKeys.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

std::int32_t LivesSystem::Lives() const { return ProgressKeys::NumLives().Get(); }

void LivesSystem::AddLife(const GameConfiguration& config) const {
  // Widened so that a tampered count at the integer limit cannot wrap.
  ProgressKeys::NumLives().Set(
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Lives()} + 1, config.MaxLives)));
}

void LivesSystem::RemoveLife(const GameConfiguration&) const {
  ProgressKeys::NumLives().Set(static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{Lives()} - 1, 0)));
}

void LivesSystem::Refill(const GameConfiguration& config) const { ProgressKeys::NumLives().Set(config.MaxLives); }

}  // namespace KorrinMirthbay
