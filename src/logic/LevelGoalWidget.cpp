/*
 * Shared base behaviour of the goal widgets: a one-time subscription, and null-tolerant access to
 * the tick and the count text.
 */
#include "logic/LevelGoalWidget.h"

#include "core/SoundPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KorrinMirthbay {

void LevelGoalWidget::OnEnable() {
  // The flag stays set after StopListening, so enabling the widget again does not subscribe it
  // again.
  if (subscribed) return;
  subscribed = true;
  subscription = Subscribe();
}

bool LevelGoalWidget::TickShown() const { return TickImage && TickImage->Owner().ActiveSelf(); }

void LevelGoalWidget::ShowTick(bool shown) {
  if (TickImage) TickImage->Owner().SetActive(shown);
}

void LevelGoalWidget::ShowText(const std::string& text) {
  if (Text) Text->SetText(text);
}

void LevelGoalWidget::Reach() {
  // Tested before ShowTick, which would otherwise hide that the goal was only now reached.
  if (!TickShown()) SoundPlayer::PlaySoundFx("ReachedGoal");
  ShowTick(true);
}

}  // namespace KorrinMirthbay
