#pragma once
// Collect Amount collectables of one kind; the goal every level description carries.
#include "bubbles/BubbleTypes.h"
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

class CollectCollectablesGoal : public LevelGoal {
public:
  CollectableBubbleType Type = CollectableBubbleType::Fish;

  std::string ToString() const override;
  bool IsComplete(const IGoalProgress& state) const override;
  const char* KindName() const override { return "CollectCollectablesGoal"; }
  std::unique_ptr<LevelGoal> Clone() const override { return std::make_unique<CollectCollectablesGoal>(*this); }
};

}  // namespace KorrinMirthbay
