/*
 * Words the goal with its amount and lower-case colour name, and reads progress from the exploded
 * bubbles of that colour.
 */
#include "level/CollectBubblesGoal.h"

namespace KorrinMirthbay {

std::string CollectBubblesGoal::ToString() const {
  return "Collect " + std::to_string(Amount) + " " + std::string(ToLowerName(Type)) + " bubbles";
}

std::int32_t CollectBubblesGoal::Collected(const IGoalProgress& state) const { return state.GetExplodedBubbles(Type); }

}  // namespace KorrinMirthbay
