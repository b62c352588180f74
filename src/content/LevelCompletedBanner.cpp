#include "content/LevelCompletedBanner.h"

#include "content/ScoreBar.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace KorrinMirthbay::content {

void LevelCompletedBanner::Start() { scoreBar = engine::GameObject::FindObjectOfType<ScoreBar>(); }

void LevelCompletedBanner::Update() {
  int reached = scoreBar ? scoreBar->StarsReached() : 1;
  if (reached == shown) return;
  shown = reached;
  for (int i = 0; i < 3; ++i) {
    if (Stars[static_cast<std::size_t>(i)]) Stars[static_cast<std::size_t>(i)]->SetSprite(i < reached ? StarOn : StarOff);
  }
}

}  // namespace KorrinMirthbay::content
