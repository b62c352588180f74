/*
 * Works out which pieces each kind of booster takes with it: its neighbours, its row, or the
 * visible bubbles of the shot's colour. Each Resolve finishes by passing the booster itself to
 * AppendOnce, and only the colour variant looks at the shot.
 */
#include "bubbles/BoosterBubble.h"

#include "bubbles/ColorBubble.h"
#include "bubbles/FxPool.h"
#include "bubbles/PieceLists.h"
#include "level/Level.h"
#include "level/LevelUtils.h"

namespace KorrinMirthbay {

void BoosterBubble::ShowExplosionFx(FxPool& fxPool) { PlaceEffect(fxPool.GetBoosterBubbleParticlePool(Type)); }

std::vector<Bubble*> BombBubble::Resolve(const Level& level, Bubble* /*shotBubble*/) {
  std::vector<Bubble*> result = LevelUtils::GetNeighbours(level, this);
  PieceLists::AppendOnce(result, this);
  return result;
}

std::vector<Bubble*> HorizontalBombBubble::Resolve(const Level& level, Bubble* /*shotBubble*/) {
  std::vector<Bubble*> result = PieceLists::Row(level, Row);
  PieceLists::AppendOnce(result, this);
  return result;
}

std::vector<Bubble*> ColorBombBubble::Resolve(const Level& level, Bubble* shotBubble) {
  std::vector<Bubble*> result;
  // A shot that is not a colour bubble gives no colour to match, so the scan of the board is
  // skipped and the booster alone is appended.
  if (auto* shot = PieceAs<ColorBubble>(shotBubble)) {
    for (std::int32_t row = 0; row < level.Rows; ++row) {
      for (Bubble* piece : PieceLists::Row(level, row)) {
        auto* colored = PieceAs<ColorBubble>(piece);
        if (colored && colored->Visible() && colored->Type == shot->Type) result.push_back(colored);
      }
    }
  }
  PieceLists::AppendOnce(result, this);
  return result;
}

}  // namespace KorrinMirthbay
