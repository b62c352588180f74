#include "app/SupplyProjection.h"

#include <algorithm>

namespace KorrinMirthbay {

BotRunResult SupplyProjection::AtSupply(const BotRunResult& measured, int measuredSupply, int supply,
                                        std::int32_t pointsPerBubble, const LevelInfo& level) {
  BotRunResult run = measured;
  supply = std::min(supply, measuredSupply);
  if (measured.Won && measured.Shots > supply) {
    // Out of bubbles before the board was cleared: a loss, with the score it had then unknown,
    // so none is claimed.
    run.Won = false;
    run.Shots = supply;
    run.Score = 0;
  } else if (measured.Won) {
    run.Score = measured.Score - pointsPerBubble * (measuredSupply - supply);
  } else {
    run.Shots = std::min(measured.Shots, supply);
  }
  run.Stars = BotAttempt::StarsFor(level, run.Won, run.Score);
  return run;
}

}  // namespace KorrinMirthbay
