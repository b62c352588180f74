/*
 * Fills the end popup with the attempt's score and goal results, and handles leaving or replaying.
 * Goal rows are created from a template and matched by index to the goal bar's widgets, which lend
 * them their pictures. Leaving goes through the scene transition, while replaying goes through the
 * play screen's game logic.
 */
#include "play/EndGamePopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "engine/platform/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelGoal.h"
#include "logic/GameLogic.h"
#include "logic/GameState.h"
#include "logic/LevelGoalsWidget.h"
#include "play/EndGameGoalWidget.h"
#include "play/GameScreen.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"

namespace KorrinMirthbay {

void EndGamePopup::Start() {
  Popup::Start();
  if (ProgressKeys::SoundEnabled().Get() == 1 && !OpenSound.empty()) SoundPlayer::PlaySoundFx(OpenSound);
}

void EndGamePopup::SetScore(std::int32_t value) {
  score = value;
  if (scoreText) scoreText->SetText(engine::LocalizedText::Number(value));
}

void EndGamePopup::SetGoals(const std::vector<std::unique_ptr<LevelGoal>>& goals, const GameState& state,
                            const LevelGoalsWidget* goalsWidget) {
  if (!goalGroup || !endGameGoalWidgetTemplate.Build) return;
  // Centres the rows around zero: three goals give -170, 0 and 170. With no goals the size wraps
  // below zero, but the loop then makes no use of the result.
  const float first = -GoalRowSpacing * 0.5f * static_cast<float>(goals.size() - 1);
  for (std::size_t i = 0; i < goals.size(); ++i) {
    engine::GameObject* row = engine::GameObject::Instantiate(endGameGoalWidgetTemplate, goalGroup, false);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({first + GoalRowSpacing * static_cast<float>(i), 0.0f});
    }
    const LevelGoalWidget* hud = nullptr;
    // A goal without a widget in the bar passes null, and its row still gets the tick or cross.
    if (goalsWidget && i < goalsWidget->GoalWidgets().size()) hud = goalsWidget->GoalWidgets()[i];
    if (auto* widget = row->GetComponent<EndGameGoalWidget>()) widget->Initialize(goals[i]->IsComplete(state), hud);
  }
}

void EndGamePopup::OnCloseButtonPressed() {
  if (leaving) return;
  auto* transition = Owner().GetComponent<ScreenTransition>();
  if (!transition) {
    engine::Log::Error("The end popup has no scene to return to");
    return;
  }
  // Set before the transition starts, so a second press, or Back after the button, does not start
  // another one.
  leaving = true;
  transition->PerformTransition();
}

void EndGamePopup::OnReplayButtonPressed() {
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen);
  if (!screen) return;
  // With no lives left the popup stays open beneath the lives offer, so the player can press
  // replay again afterwards.
  if (ProgressKeys::NumLives().Get() < 1) {
    screen->OpenPopupIfPresent(PopupIds::Lives);
    return;
  }
  if (screen->GameLogic) screen->GameLogic->RestartGame();
  screen->OpenTopCanvas();
  Close();
}

}  // namespace KorrinMirthbay
