#pragma once
// A booster the player bought and shot: once it has come to rest it names the pieces to
// destroy, given the piece it touched.
#include <vector>

#include "level/Bubble.h"

namespace KorrinMirthbay {

class Level;

class PurchasableBoosterBubble : public Bubble {
public:
  PurchasableBoosterBubbleType Type = PurchasableBoosterBubbleType::RainbowBubble;
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::PurchasableBooster; }
  PieceKind Kind() const override { return PieceKind::PurchasableBooster; }

  virtual std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) = 0;

  const char* TypeName() const override { return "PurchasableBoosterBubble"; }
};

// The circle bomb: its direct neighbours, then itself.
class BombBoosterBubble : public PurchasableBoosterBubble {
public:
  BombBoosterBubble() { Type = PurchasableBoosterBubbleType::CircleBomb; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
  const char* TypeName() const override { return "BombBoosterBubble"; }
};

// Every piece of the touched piece's row, left to right.
class HorizontalBombBoosterBubble : public PurchasableBoosterBubble {
public:
  HorizontalBombBoosterBubble() { Type = PurchasableBoosterBubbleType::HorizontalBomb; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
  const char* TypeName() const override { return "HorizontalBombBoosterBubble"; }
};

// The colour group of the touched piece when it is a colour bubble, then itself.
class RainbowBoosterBubble : public PurchasableBoosterBubble {
public:
  RainbowBoosterBubble() { Type = PurchasableBoosterBubbleType::RainbowBubble; }
  std::vector<Bubble*> Resolve(const Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
  const char* TypeName() const override { return "RainbowBoosterBubble"; }
};

}  // namespace KorrinMirthbay
