#pragma once
// A collectable-carrying colour bubble left the board, destroyed or falling.
#include <cstdint>

namespace KorrinMirthbay {

struct ZeriZediBubblesCollectedEvent {
  explicit ZeriZediBubblesCollectedEvent(std::int32_t amount) : Amount(amount) {}
  std::int32_t Amount;
};

}  // namespace KorrinMirthbay
