#pragma once
// The only writer of the stored lives. It keeps nothing itself: each operation reads the store,
// changes the count within 0 to MaxLives and writes it back at once.
#include <cstdint>

namespace KorrinMirthbay {

class GameConfiguration;

class LivesSystem {
public:
  void AddLife(const GameConfiguration& config) const;
  void RemoveLife(const GameConfiguration& config) const;
  void Refill(const GameConfiguration& config) const;
  // The stored lives; 0 when the save has none.
  std::int32_t Lives() const;
};

}  // namespace KorrinMirthbay
