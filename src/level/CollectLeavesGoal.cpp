#include "level/CollectLeavesGoal.h"

namespace KorrinMirthbay {

std::string CollectLeavesGoal::ToString() const { return "Collect " + std::to_string(Amount) + " leaves"; }

bool CollectLeavesGoal::IsComplete(const IGoalProgress& state) const { return state.GetCollectedLeaves() >= Amount; }

}  // namespace KorrinMirthbay
