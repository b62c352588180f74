#pragma once
// The popup of a lost level: the score and the goals, the missed ones crossed, and a word
// of encouragement that fits how close the attempt came to its goals.
#include <memory>
#include <vector>

#include "engine/LocalizedText.h"
#include "play/EndGamePopup.h"

namespace KorrinMirthbay {

class IGoalProgress;

class LosePopup : public EndGamePopup {
public:
  engine::Text* messageText = nullptr;

  // The share of the goals' counts collected, 0 to 1 (each goal counted up to its amount).
  static float ShareDone(const std::vector<std::unique_ptr<LevelGoal>>& goals, const IGoalProgress& state);
  // "So close!" only for an attempt that nearly made it.
  static engine::LocalizedText MessageFor(float shareDone);
  void ShowHowClose(const std::vector<std::unique_ptr<LevelGoal>>& goals, const IGoalProgress& state);
  const char* TypeName() const override { return "LosePopup"; }
};

}  // namespace KorrinMirthbay
