#include "level/TileCode.h"

namespace KorrinMirthbay {

bool TileCode::IsColorKind() const {
  const std::int32_t t = KindDigits();
  return (t >= -9 && t <= 19) || (t >= 60 && t <= 69);
}

std::optional<std::string> TileCode::BuildProblem() const {
  if (Code == 0) return std::nullopt;
  const std::string code = std::to_string(Code);
  if (Code < 0) return "tile code " + code + " is negative; no piece has a negative code";
  const std::int32_t t = KindDigits();
  const std::int32_t sub = Sub();
  if (IsColorKind() && Cover() > 2) {
    return "tile code " + code + " names cover " + std::to_string(Cover()) + "; covers are 1 (ice) and 2 (cloud)";
  }
  const bool isColor = t <= 9 || (t >= 60 && t <= 69);
  if (isColor && !IsMemberOf(sub, kColorBubbleTypes)) {
    return "tile code " + code + " names colour " + std::to_string(sub) + "; colours are 1 to 6";
  }
  if (t >= 20 && t <= 29 && !IsMemberOf(sub, kBoosterBubbleTypes)) {
    return "tile code " + code + " names booster " + std::to_string(sub) + "; boosters are 0 to 2";
  }
  if (t >= 30 && t <= 39 && !IsMemberOf(sub, kBlockerBubbleTypes)) {
    return "tile code " + code + " names blocker " + std::to_string(sub) + "; blockers are 0 to 3";
  }
  if (t >= 50 && t <= 59 && !IsMemberOf(sub, kCollectableBubbleTypes)) {
    return "tile code " + code + " names collectable " + std::to_string(sub) + "; the only collectable is 0";
  }
  return std::nullopt;
}

}  // namespace KorrinMirthbay
