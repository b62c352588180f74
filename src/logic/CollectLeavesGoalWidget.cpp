/*
 * Lowers the remaining leaf count on each event and reports the goal reached at zero.
 */
#include "logic/CollectLeavesGoalWidget.h"

#include <string>

namespace KorrinMirthbay {

void CollectLeavesGoalWidget::Initialize(std::int32_t amount) {
  numLeaves = amount;
  ShowTick(false);
}

void CollectLeavesGoalWidget::HandleEvent(LeavesCollectedEvent event) {
  numLeaves -= event.Amount;
  // Overshoot shows as 0, not negative.
  if (numLeaves < 1) {
    Reach();
    numLeaves = 0;
  }
  ShowText(std::to_string(numLeaves));
}

}  // namespace KorrinMirthbay
