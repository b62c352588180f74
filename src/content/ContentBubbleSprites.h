/*
 * Declares the lookups that turn a piece's type into the sprite it is drawn with. Pieces that come
 * in several kinds are asked for by that type, while single ones such as the leaf or the spark
 * take no argument. The methods are const and the class adds no fields, so asking for a sprite
 * changes nothing in the object.
 */
#pragma once
// The pieces' art for the pool templates, taken from the game's painted atlas.
#include "bubbles/IBubbleSprites.h"

namespace KorrinMirthbay::content {

class ContentBubbleSprites : public IBubbleSprites {
public:
  engine::SpritePtr ColorBubble(ColorBubbleType type) const override;
  engine::SpritePtr ColorBubbleBlink(ColorBubbleType type) const override;
  engine::SpritePtr ZeriZediBubble(ColorBubbleType type) const override;
  engine::SpritePtr FishBadge() const override;
  engine::SpritePtr BoosterBubble(BoosterBubbleType type) const override;
  engine::SpritePtr BlockerBubble(BlockerBubbleType type) const override;
  engine::SpritePtr CollectableBubble(CollectableBubbleType type) const override;
  engine::SpritePtr Cover(CoverType type) const override;
  engine::SpritePtr PurchasableBoosterBubble(PurchasableBoosterBubbleType type) const override;
  engine::SpritePtr EnergyBubble() const override;
  engine::SpritePtr Leaf() const override;
  engine::SpritePtr LeafMouth() const override;
  engine::SpritePtr LeafTears() const override;
  engine::SpritePtr Spark() const override;
  engine::Color ColorTint(ColorBubbleType type) const override;
};

}  // namespace KorrinMirthbay::content
