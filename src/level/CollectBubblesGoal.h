#pragma once
// Collect Amount bubbles of one colour.
#include "bubbles/BubbleTypes.h"
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

class CollectBubblesGoal : public LevelGoal {
public:
  // Goals start with enumeration fields at value 0, like every other default; colour 0 names no
  // colour, so the creator always sets Type.
  ColorBubbleType Type = static_cast<ColorBubbleType>(0);

  std::string ToString() const override;
  std::int32_t Collected(const IGoalProgress& state) const override;
  const char* KindName() const override { return "CollectBubblesGoal"; }
  static constexpr GoalKind kKind = GoalKind::Bubbles;
  GoalKind Kind() const override { return kKind; }
  std::unique_ptr<LevelGoal> Clone() const override { return std::make_unique<CollectBubblesGoal>(*this); }
};

}  // namespace KorrinMirthbay
