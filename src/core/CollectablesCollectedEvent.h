#pragma once
// Collectables collected; counted by the game state, though no board rule raises it today.
#include <cstdint>

#include "core/BubbleTypes.h"

namespace KorrinMirthbay {

struct CollectablesCollectedEvent {
  CollectablesCollectedEvent(CollectableBubbleType type, std::int32_t amount) : Type(type), Amount(amount) {}
  CollectableBubbleType Type;
  std::int32_t Amount;
};

}  // namespace KorrinMirthbay
