#pragma once
// A coloured bubble (a collectable-carrying one included) left the board, destroyed or falling.
#include <cstdint>

#include "core/BubbleTypes.h"

namespace KorrinMirthbay {

struct BubblesCollectedEvent {
  BubblesCollectedEvent(ColorBubbleType type, std::int32_t amount) : Type(type), Amount(amount) {}
  ColorBubbleType Type;
  std::int32_t Amount;
};

}  // namespace KorrinMirthbay
