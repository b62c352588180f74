/*
 * Counts the stars reached on the score widget each frame and changes the three pictures when that
 * count differs from the last one shown.
 */
#include "content/LevelCompletedBanner.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "logic/ScoreWidget.h"

namespace KorrinMirthbay::content {

void LevelCompletedBanner::Start() { scoreWidget = engine::GameObject::FindObjectOfType<ScoreWidget>(); }

void LevelCompletedBanner::Update() {
  // Without a score widget one star is lit.
  int reached =
      scoreWidget ? int(scoreWidget->star1Achieved) + int(scoreWidget->star2Achieved) + int(scoreWidget->star3Achieved)
                  : 1;
  // shown starts at -1, so the first Update sets the pictures even at zero stars.
  if (reached == shown) return;
  shown = reached;
  for (int i = 0; i < 3; ++i) {
    if (Stars[static_cast<std::size_t>(i)])
      Stars[static_cast<std::size_t>(i)]->SetSprite(i < reached ? StarOn : StarOff);
  }
}

}  // namespace KorrinMirthbay::content
