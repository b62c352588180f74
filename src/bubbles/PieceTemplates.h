#pragma once
// The object trees of the pooled pieces, covers, leaves and effects: what the pools copy.
// A piece is a root with its Bubble kind, a circular trigger, a physics body without gravity
// and the falling behaviour; its first child carries the sprite, the animator and the
// visibility tracker. The art comes from an IBubbleSprites; the sprites are captured, so the
// provider need not outlive the templates.
#include "core/BubbleTypes.h"
#include "engine/platform/Math.h"
#include "engine/scene/GameObject.h"

namespace KorrinMirthbay {

class IBubbleSprites;

struct PieceLook {
  // Drawn width of a piece in world units, usually the tile width.
  float Diameter = 0.66f;
  // Trigger radius over the diameter; below 0.455 so that neighbours on the board never touch.
  float ColliderRatio = 0.4f;
  int SortingOrder = 10;
};

class PieceTemplates {
public:
  PieceTemplates() = delete;

  static engine::Template ColorBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template ZeriZediBubble(ColorBubbleType type, const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template BoosterBubble(BoosterBubbleType type, const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template BlockerBubble(BlockerBubbleType type, const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template CollectableBubble(CollectableBubbleType type, const IBubbleSprites& sprites,
                                            PieceLook look = {});
  // Rainbow, horizontal bomb and circle bomb; super aim makes no piece.
  static engine::Template PurchasableBoosterBubble(PurchasableBoosterBubbleType type, const IBubbleSprites& sprites,
                                                   PieceLook look = {});
  static engine::Template EnergyBubble(const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template Cover(CoverType type, const IBubbleSprites& sprites, PieceLook look = {});
  static engine::Template Leaf(const IBubbleSprites& sprites, PieceLook look = {});
  // A burst of tinted sparks that goes back to its pool by itself.
  static engine::Template Effect(const IBubbleSprites& sprites, engine::Color tint, int sparks = 14);
};

}  // namespace KorrinMirthbay
