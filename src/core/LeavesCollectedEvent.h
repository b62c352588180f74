#pragma once
// A top-row bubble holding a leaf above it was destroyed and the leaf released.
#include <cstdint>

namespace KorrinMirthbay {

struct LeavesCollectedEvent {
  explicit LeavesCollectedEvent(std::int32_t amount) : Amount(amount) {}
  std::int32_t Amount;
};

}  // namespace KorrinMirthbay
