/*
 * Measures how much of the goals was collected and maps that share to one of three messages.
 * ShowHowClose joins the two steps and does nothing without a text.
 */
#include "play/LosePopup.h"

#include <algorithm>

#include "engine/Text.h"
#include "level/LevelGoal.h"

namespace KorrinMirthbay {

float LosePopup::ShareDone(const std::vector<std::unique_ptr<LevelGoal>>& goals, const IGoalProgress& state) {
  std::int64_t wanted = 0, done = 0;
  for (const auto& goal : goals) {
    if (!goal || goal->Amount <= 0) continue;
    wanted += goal->Amount;
    // Clamping stops a surplus from hiding a miss: 12 of 10 and 2 of 5 give 12/15, or 0.8.
    done += std::clamp(goal->Collected(state), 0, goal->Amount);
  }
  return wanted > 0 ? static_cast<float>(done) / static_cast<float>(wanted) : 0.0f;
}

engine::LocalizedText LosePopup::MessageFor(float shareDone) {
  if (shareDone >= 0.8f) return engine::Tr("So close! Try again?");
  if (shareDone >= 0.4f) return engine::Tr("Good progress! Try again?");
  return engine::Tr("Don't give up! Try again?");
}

void LosePopup::ShowHowClose(const std::vector<std::unique_ptr<LevelGoal>>& goals, const IGoalProgress& state) {
  if (messageText) messageText->SetText(MessageFor(ShareDone(goals, state)));
}

}  // namespace KorrinMirthbay
