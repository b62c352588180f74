#include "level/CollectRandomBubblesGoal.h"

namespace KorrinMirthbay {

std::string CollectRandomBubblesGoal::ToString() const {
  return "Collect " + std::to_string(Amount) + " " + std::string(ToLowerName(Type)) + " bubbles";
}

bool CollectRandomBubblesGoal::IsComplete(const IGoalProgress& state) const {
  return state.GetExplodedBubbles(ConcreteType) >= Amount;
}

}  // namespace KorrinMirthbay
