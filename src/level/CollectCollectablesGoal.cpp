#include "level/CollectCollectablesGoal.h"

namespace KorrinMirthbay {

std::string CollectCollectablesGoal::ToString() const { return "Collect " + std::to_string(Amount) + " collectables"; }

bool CollectCollectablesGoal::IsComplete(const IGoalProgress& state) const {
  return state.GetCollectedCollectables(Type) >= Amount;
}

}  // namespace KorrinMirthbay
