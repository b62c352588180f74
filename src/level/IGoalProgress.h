#pragma once
// The counters a level goal is judged by. The game state of the level being played implements
// it, so the level model does not depend on the match engine.
#include <cstdint>

#include "core/BubbleTypes.h"

namespace KorrinMirthbay {

class IGoalProgress {
public:
  virtual ~IGoalProgress() = default;
  // Coloured bubbles removed so far, of one colour.
  virtual std::int32_t GetExplodedBubbles(ColorBubbleType type) const = 0;
  // Collectables collected so far, of one kind.
  virtual std::int32_t GetCollectedCollectables(CollectableBubbleType type) const = 0;
  virtual std::int32_t GetCollectedLeaves() const = 0;
};

}  // namespace KorrinMirthbay
