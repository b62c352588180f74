/*
 * Works out which pieces a bought booster destroys, from the level, the booster itself or the
 * piece it touched; the shot bubble plays no part.
 */
#include "bubbles/PurchasableBoosterBubble.h"

#include "bubbles/ColorBubble.h"
#include "bubbles/PieceLists.h"
#include "level/Level.h"
#include "level/LevelUtils.h"

namespace KorrinMirthbay {

std::vector<Bubble*> BombBoosterBubble::Resolve(const Level& level, Bubble* /*shotBubble*/, Bubble* /*touchedBubble*/) {
  std::vector<Bubble*> result = LevelUtils::GetNeighbours(level, this);
  PieceLists::AppendOnce(result, this);
  return result;
}

std::vector<Bubble*> HorizontalBombBoosterBubble::Resolve(const Level& level, Bubble* /*shotBubble*/,
                                                          Bubble* touchedBubble) {
  // Without a touched piece there is no row to read, so the list stays empty.
  if (!touchedBubble) return {};
  return PieceLists::Row(level, touchedBubble->Row);
}

std::vector<Bubble*> RainbowBoosterBubble::Resolve(const Level& level, Bubble* /*shotBubble*/, Bubble* touchedBubble) {
  std::vector<Bubble*> result;
  // A touched piece that is no colour bubble has no group, so the booster is then alone in the
  // list.
  if (PieceAs<ColorBubble>(touchedBubble)) result = LevelUtils::GetMatches(level, touchedBubble);
  PieceLists::AppendOnce(result, this);
  return result;
}

}  // namespace KorrinMirthbay
