#pragma once
// The floating score text of the score-text pool: a component of the pooled template implements
// it, and the match engine starts it where a bubble left the board.
#include <cstdint>

namespace KorrinMirthbay {

class IScoreText {
public:
  virtual ~IScoreText() = default;
  // Shows the points and starts the rise and fade.
  virtual void Initialize(std::int32_t score) = 0;
};

}  // namespace KorrinMirthbay
