#pragma once
// Collect Amount collectables of one kind; the goal every level description carries.
#include "bubbles/BubbleTypes.h"
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

class CollectCollectablesGoal : public LevelGoal {
public:
  CollectableBubbleType Type = CollectableBubbleType::Fish;

  std::string ToString() const override;
  std::int32_t Collected(const IGoalProgress& state) const override;
  const char* KindName() const override { return "CollectCollectablesGoal"; }
  static constexpr GoalKind kKind = GoalKind::Collectables;
  GoalKind Kind() const override { return kKind; }
  std::unique_ptr<LevelGoal> Clone() const override { return std::make_unique<CollectCollectablesGoal>(*this); }
};

}  // namespace KorrinMirthbay
