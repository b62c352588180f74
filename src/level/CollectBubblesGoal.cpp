#include "level/CollectBubblesGoal.h"

namespace KorrinMirthbay {

std::string CollectBubblesGoal::ToString() const {
  return "Collect " + std::to_string(Amount) + " " + std::string(ToLowerName(Type)) + " bubbles";
}

bool CollectBubblesGoal::IsComplete(const IGoalProgress& state) const {
  return state.GetExplodedBubbles(Type) >= Amount;
}

}  // namespace KorrinMirthbay
