#include "play/GoalItem.h"

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"

namespace KorrinMirthbay {

void GoalItem::Initialize(const engine::SpritePtr& sprite, std::int32_t amount) {
  if (bubbleImage && sprite) bubbleImage->SetSprite(sprite);
  if (amountText) amountText->SetText(std::to_string(amount));
}

}  // namespace KorrinMirthbay
