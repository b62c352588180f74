#pragma once
// A bomb-like piece of the board: set off by a shot landing next to it or by another effect,
// it names the pieces to destroy with it.
#include <vector>

#include "level/Bubble.h"

namespace KorrinMirthbay {

class Level;

class BoosterBubble : public Bubble {
public:
  BoosterBubbleType Type = BoosterBubbleType::Bomb;
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::Booster; }
  PieceKind Kind() const override { return PieceKind::Booster; }
  std::int32_t TileCode() const override { return 20 + ToInt(Type); }

  void ShowExplosionFx(FxPool& fxPool) override;
  // The pieces to destroy, in destruction order; shotBubble is the piece whose landing set the
  // booster off (the last shot when another explosion did).
  virtual std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) = 0;

  const char* TypeName() const override { return "BoosterBubble"; }
};

// Its direct neighbours, then itself.
class BombBubble : public BoosterBubble {
public:
  BombBubble() { Type = BoosterBubbleType::Bomb; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;
  const char* TypeName() const override { return "BombBubble"; }
};

// Every piece of its own row, left to right, itself included.
class HorizontalBombBubble : public BoosterBubble {
public:
  HorizontalBombBubble() { Type = BoosterBubbleType::HorizontalBomb; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;
  const char* TypeName() const override { return "HorizontalBombBubble"; }
};

// Every colour bubble in view of the shot's colour, then itself.
class ColorBombBubble : public BoosterBubble {
public:
  ColorBombBubble() { Type = BoosterBubbleType::ColorBomb; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble) override;
  const char* TypeName() const override { return "ColorBombBubble"; }
};

}  // namespace KorrinMirthbay
