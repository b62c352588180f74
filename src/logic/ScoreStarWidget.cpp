/*
 * Switches the lit flag together with the picture; the flag changes even when the image or sprite
 * is missing.
 */
#include "logic/ScoreStarWidget.h"

#include "engine/ui/Image.h"

namespace KorrinMirthbay {

void ScoreStarWidget::Activate() {
  on = true;
  if (Image && OnSprite) Image->SetSprite(OnSprite);
}

void ScoreStarWidget::Deactivate() {
  on = false;
  if (Image && OffSprite) Image->SetSprite(OffSprite);
}

}  // namespace KorrinMirthbay
