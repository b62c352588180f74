#pragma once
// Stone, iron, void, sticky and prism pieces. Iron can never be destroyed in place.
#include "bubbles/Bubble.h"

namespace KorrinMirthbay {

class BlockerBubble : public Bubble {
public:
  BlockerBubbleType Type = BlockerBubbleType::Stone;
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::Blocker; }
  PieceKind Kind() const override { return PieceKind::Blocker; }
  std::int32_t TileCode() const override { return 30 + ToInt(Type); }

  bool CanBeDestroyed() const override { return Type != BlockerBubbleType::IronBubble; }
  void ShowExplosionFx(FxPool& fxPool) override;

  const char* TypeName() const override { return "BlockerBubble"; }
};

}  // namespace KorrinMirthbay
