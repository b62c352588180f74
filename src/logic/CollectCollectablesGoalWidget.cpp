/*
 * Adds collected amounts to a running total and shows it against the target, reporting the goal
 * once the target is met.
 */
#include "logic/CollectCollectablesGoalWidget.h"

#include <string>

namespace KorrinMirthbay {

void CollectCollectablesGoalWidget::Initialize(CollectableBubbleType type, std::int32_t amount) {
  numBubbles = 0;
  collectableType = type;
  maxnumBubbles = amount;
  ShowTick(false);
  ShowCounts();
}

void CollectCollectablesGoalWidget::HandleEvent(ZeriZediBubblesCollectedEvent event) {
  numBubbles += event.Amount;
  // Capped for display: 2 of 3 plus 2 more shows 3/3, not 4/3.
  if (numBubbles >= maxnumBubbles) {
    Reach();
    numBubbles = maxnumBubbles;
  }
  ShowCounts();
}

void CollectCollectablesGoalWidget::ShowCounts() {
  ShowText(std::to_string(numBubbles) + "/" + std::to_string(maxnumBubbles));
}

}  // namespace KorrinMirthbay
