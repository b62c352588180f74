/*
 * Lowers the remaining count on collection events of its own colour and reports the goal reached
 * at zero.
 */
#include "logic/CollectBubblesGoalWidget.h"

#include <string>

namespace KorrinMirthbay {

void CollectBubblesGoalWidget::Initialize(ColorBubbleType type, std::int32_t amount) {
  colorBubbleType = type;
  numBubbles = amount;
  ShowTick(false);
}

void CollectBubblesGoalWidget::HandleEvent(BubblesCollectedEvent event) {
  if (event.Type != colorBubbleType) return;
  numBubbles -= event.Amount;
  // Collecting 3 with 2 left gives -1, which is shown as 0.
  if (numBubbles < 1) {
    Reach();
    numBubbles = 0;
  }
  ShowText(std::to_string(numBubbles));
}

}  // namespace KorrinMirthbay
