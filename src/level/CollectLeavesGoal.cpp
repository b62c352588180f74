/*
 * Words the goal by its amount and reads progress from one count of leaves, with no kind to
 * choose.
 */
#include "level/CollectLeavesGoal.h"

namespace KorrinMirthbay {

std::string CollectLeavesGoal::ToString() const { return "Collect " + std::to_string(Amount) + " leaves"; }

std::int32_t CollectLeavesGoal::Collected(const IGoalProgress& state) const { return state.GetCollectedLeaves(); }

}  // namespace KorrinMirthbay
