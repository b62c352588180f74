/*
 * A cloud cover remembers the sprite its renderer has on waking and puts it back when disabled, so
 * reuse starts from it.
 */
#include "bubbles/BubbleCover.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

void CloudCover::Awake() {
  spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
  if (spriteRenderer) originalSprite = spriteRenderer->GetSprite();
}

void CloudCover::OnDisable() {
  if (spriteRenderer) spriteRenderer->SetSprite(originalSprite);
}

}  // namespace KorrinMirthbay
