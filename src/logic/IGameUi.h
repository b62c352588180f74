#pragma once
// The score display the match engine updates after every scored bubble.
#include <cstdint>

namespace KorrinMirthbay {

class IGameUi {
public:
  virtual ~IGameUi() = default;
  // Shows the new total (progress bar and stars).
  virtual void UpdateScore(std::int32_t score) = 0;
};

}  // namespace KorrinMirthbay
