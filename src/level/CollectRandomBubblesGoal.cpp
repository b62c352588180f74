/*
 * Names the random slot in its text but counts bubbles of ConcreteType, which must be set before
 * progress is read.
 */
#include "level/CollectRandomBubblesGoal.h"

namespace KorrinMirthbay {

std::string CollectRandomBubblesGoal::ToString() const {
  return "Collect " + std::to_string(Amount) + " " + std::string(ToLowerName(Type)) + " bubbles";
}

std::int32_t CollectRandomBubblesGoal::Collected(const IGoalProgress& state) const {
  return state.GetExplodedBubbles(ConcreteType);
}

}  // namespace KorrinMirthbay
