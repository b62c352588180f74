/*
 * Reads a tile code by its decimal digits and puts into words why a code cannot be built. Brush is
 * the base: the colour test, the colour lookup and the problem report start from its answer. A
 * change there therefore shifts the other three.
 */
#include "level/TileCode.h"

namespace KorrinMirthbay {

// Code 163 leaves kind digits 63, so tens digit 6 gives ZeriZediBubble, while Sub is 3 and Cover
// is 1. A tens digit outside kBrushTypes becomes Empty, not none.
std::optional<BrushType> TileCode::Brush() const {
  if (Code <= 0) return std::nullopt;
  const std::int32_t tens = KindDigits() / 10;
  return IsMemberOf(tens, kBrushTypes) ? static_cast<BrushType>(tens) : BrushType::Empty;
}

bool TileCode::IsColorKind() const {
  const std::optional<BrushType> brush = Brush();
  return brush == BrushType::Bubble || brush == BrushType::RandomBubble || brush == BrushType::ZeriZediBubble;
}

std::optional<ColorBubbleType> TileCode::Color() const {
  const std::optional<BrushType> brush = Brush();
  // A random-colour bubble also ends here: its code fixes no colour.
  if (brush != BrushType::Bubble && brush != BrushType::ZeriZediBubble) return std::nullopt;
  if (!IsMemberOf(Sub(), kColorBubbleTypes)) return std::nullopt;
  return static_cast<ColorBubbleType>(Sub());
}

std::optional<std::string> TileCode::BuildProblem() const {
  if (Code == 0) return std::nullopt;
  const std::string code = std::to_string(Code);
  if (Code < 0) return "tile code " + code + " is negative; no piece has a negative code";
  const std::optional<BrushType> brush = Brush();
  const std::int32_t sub = Sub();
  // The cover is checked for the colour kinds alone. Code 363 has cover 3 and is refused, but
  // hundreds on another kind raise no problem.
  if (IsColorKind() && Cover() > 2) {
    return "tile code " + code + " names cover " + std::to_string(Cover()) + "; covers are 1 (ice) and 2 (cloud)";
  }
  const bool isColor = brush == BrushType::Bubble || brush == BrushType::ZeriZediBubble;
  if (isColor && !Color()) {
    return "tile code " + code + " names colour " + std::to_string(sub) + "; colours are 1 to 6";
  }
  if (brush == BrushType::Booster && !IsMemberOf(sub, kBoosterBubbleTypes)) {
    return "tile code " + code + " names booster " + std::to_string(sub) + "; boosters are 0 to 2";
  }
  if (brush == BrushType::Blocker && !IsMemberOf(sub, kBlockerBubbleTypes)) {
    return "tile code " + code + " names blocker " + std::to_string(sub) + "; blockers are 0 to 3";
  }
  if (brush == BrushType::Collectable && !IsMemberOf(sub, kCollectableBubbleTypes)) {
    return "tile code " + code + " names collectable " + std::to_string(sub) + "; the only collectable is 0";
  }
  return std::nullopt;
}

}  // namespace KorrinMirthbay
