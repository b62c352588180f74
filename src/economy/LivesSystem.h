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
  // The stored lives brought into 0..MaxLives; a count outside (a tampered or damaged save) is
  // written back corrected, with one warning.
  std::int32_t RepairedLives(const GameConfiguration& config) const;
};

}  // namespace KorrinMirthbay
