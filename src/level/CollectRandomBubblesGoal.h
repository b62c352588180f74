#pragma once
// Collect Amount bubbles of one of the level's random colour slots. ConcreteType is the colour
// the slot stands for in this attempt; the goals widget fills it in when play is set up.
#include "bubbles/BubbleTypes.h"
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

class CollectRandomBubblesGoal : public LevelGoal {
public:
  RandomBubbleType Type = RandomBubbleType::Random1;
  ColorBubbleType ConcreteType = static_cast<ColorBubbleType>(0);

  std::string ToString() const override;
  std::int32_t Collected(const IGoalProgress& state) const override;
  const char* KindName() const override { return "CollectRandomBubblesGoal"; }
  static constexpr GoalKind kKind = GoalKind::RandomBubbles;
  GoalKind Kind() const override { return kKind; }
  std::unique_ptr<LevelGoal> Clone() const override { return std::make_unique<CollectRandomBubblesGoal>(*this); }
};

}  // namespace KorrinMirthbay
