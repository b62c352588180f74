#pragma once
// The art of the board pieces, covers, leaves and their effects. The game's content draws it
// and hands it to the piece templates; tests use plain generated sprites.
#include "bubbles/BubbleTypes.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace KorrinMirthbay {

class IBubbleSprites {
public:
  virtual ~IBubbleSprites() = default;

  virtual engine::SpritePtr ColorBubble(ColorBubbleType type) const = 0;
  // The same bubble with its eyes shut, shown for a moment when it blinks; none lets the
  // bubble blink with a squash instead.
  virtual engine::SpritePtr ColorBubbleBlink(ColorBubbleType /*type*/) const { return nullptr; }
  // A colour bubble that carries a collectable.
  virtual engine::SpritePtr ZeriZediBubble(ColorBubbleType type) const = 0;
  // The fish badge drawn over a collectable-carrying bubble and over its cover, on a canvas
  // of the bubble's size; none leaves the badge to the bubble's own sprite.
  virtual engine::SpritePtr FishBadge() const { return nullptr; }
  virtual engine::SpritePtr BoosterBubble(BoosterBubbleType type) const = 0;
  virtual engine::SpritePtr BlockerBubble(BlockerBubbleType type) const = 0;
  virtual engine::SpritePtr CollectableBubble(CollectableBubbleType type) const = 0;
  // Never asked for CoverType::None.
  virtual engine::SpritePtr Cover(CoverType type) const = 0;
  // Never asked for SuperAim, which makes no piece.
  virtual engine::SpritePtr PurchasableBoosterBubble(PurchasableBoosterBubbleType type) const = 0;
  virtual engine::SpritePtr EnergyBubble() const = 0;
  // The leaf hung above a top-row column, its mouth and its tears.
  virtual engine::SpritePtr Leaf() const = 0;
  virtual engine::SpritePtr LeafMouth() const = 0;
  virtual engine::SpritePtr LeafTears() const = 0;
  // The spark every explosion effect emits, tinted per kind.
  virtual engine::SpritePtr Spark() const = 0;
  // Tint of the sparks of a colour bubble's pop.
  virtual engine::Color ColorTint(ColorBubbleType type) const = 0;
};

}  // namespace KorrinMirthbay
