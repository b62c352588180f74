#include "bubbles/BubbleCover.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace KorrinMirthbay {

void CloudCover::Awake() {
  spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
  if (spriteRenderer) originalSprite = spriteRenderer->GetSprite();
}

void CloudCover::OnDisable() {
  if (spriteRenderer) spriteRenderer->SetSprite(originalSprite);
}

}  // namespace KorrinMirthbay
