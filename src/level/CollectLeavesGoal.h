/*
 * A goal with no fields of its own: its kind tag tells it apart, and Clone copies it, inherited
 * Amount included, into a new object the caller owns.
 */
#pragma once
// Release Amount leaves hanging above the top row.
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

class CollectLeavesGoal : public LevelGoal {
public:
  std::string ToString() const override;
  std::int32_t Collected(const IGoalProgress& state) const override;
  const char* KindName() const override { return "CollectLeavesGoal"; }
  static constexpr GoalKind kKind = GoalKind::Leaves;
  GoalKind Kind() const override { return kKind; }
  std::unique_ptr<LevelGoal> Clone() const override { return std::make_unique<CollectLeavesGoal>(*this); }
};

}  // namespace KorrinMirthbay
