/*
 * Walks the button slots and passes the filled ones their sprite, the stored stock and whether the
 * level offers that booster.
 */
#include "play/InGameBoostersWidget.h"

#include "core/BoosterKinds.h"
#include "core/ProgressKeys.h"
#include "level/LevelInfo.h"
#include "play/GameScreen.h"
#include "play/InGameBoosterButton.h"

namespace KorrinMirthbay {

void InGameBoostersWidget::Initialize(const GameConfiguration*, const LevelInfo& levelInfo) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    // The slot index is the booster type, so buttons and boosterSprites must follow the enum's
    // order.
    const auto type = static_cast<PurchasableBoosterBubbleType>(i);
    buttons[i]->Initialize(gameScreen, gameScreen ? gameScreen->PlayerBubbles : nullptr, boosterSprites[i],
                           ProgressKeys::NumBoosters(type).Get(), levelInfo.IsBoosterAvailable(type));
  }
}

}  // namespace KorrinMirthbay
