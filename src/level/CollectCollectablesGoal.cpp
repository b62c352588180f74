/*
 * Words the goal by amount alone, without naming the kind, while progress counts collectables of
 * Type.
 */
#include "level/CollectCollectablesGoal.h"

namespace KorrinMirthbay {

std::string CollectCollectablesGoal::ToString() const { return "Collect " + std::to_string(Amount) + " collectables"; }

std::int32_t CollectCollectablesGoal::Collected(const IGoalProgress& state) const {
  return state.GetCollectedCollectables(Type);
}

}  // namespace KorrinMirthbay
