/*
 * Works on the image that Awake finds on the same object; with no image, both calls do nothing.
 */
#include "ui/SpriteSwapper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace KorrinMirthbay {

void SpriteSwapper::Awake() { image = Owner().GetComponent<engine::Image>(); }

void SpriteSwapper::SwapSprite() {
  if (!image) return;
  // Any sprite other than enabledSprite counts as off, so the swap then shows enabledSprite.
  image->SetSprite(image->GetSprite() == enabledSprite ? disabledSprite : enabledSprite);
}

void SpriteSwapper::SetEnabled(bool spriteEnabled) {
  if (!image) return;
  image->SetSprite(spriteEnabled ? enabledSprite : disabledSprite);
}

}  // namespace KorrinMirthbay
