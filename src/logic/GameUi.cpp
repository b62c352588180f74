/*
 * Passes each new score to the score widget, or drops it when none is assigned.
 */
#include "logic/GameUi.h"

#include "logic/ScoreWidget.h"

namespace KorrinMirthbay {

void GameUi::UpdateScore(std::int32_t score) {
  if (ScoreWidget) ScoreWidget->UpdateProgressBar(score);
}

}  // namespace KorrinMirthbay
