/*
 * Fills one goal entry with its picture and count; a null sprite leaves the picture already there.
 */
#include "play/GoalItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KorrinMirthbay {

void GoalItem::Initialize(const engine::SpritePtr& sprite, std::int32_t amount) {
  if (bubbleImage && sprite) bubbleImage->SetSprite(sprite);
  if (amountText) amountText->SetText(std::to_string(amount));
}

}  // namespace KorrinMirthbay
