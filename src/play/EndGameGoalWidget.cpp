/*
 * Copies the sprite the goal bar is showing and switches the tick and cross oppositely; without a
 * goal widget the row keeps its own picture.
 */
#include "play/EndGameGoalWidget.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "logic/LevelGoalWidget.h"

namespace KorrinMirthbay {

void EndGameGoalWidget::Initialize(bool completed, const LevelGoalWidget* goalWidget) {
  if (Image && goalWidget && goalWidget->Image) Image->SetSprite(goalWidget->Image->GetSprite());
  if (TickImage) TickImage->Owner().SetActive(completed);
  if (CrossImage) CrossImage->Owner().SetActive(!completed);
}

}  // namespace KorrinMirthbay
