#pragma once
// A piece that carries a collectable of its own kind.
#include "level/Bubble.h"

namespace KorrinMirthbay {

class CollectableBubble : public Bubble {
public:
  CollectableBubbleType Type = CollectableBubbleType::Fish;
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::Collectable; }
  PieceKind Kind() const override { return PieceKind::Collectable; }
  std::int32_t TileCode() const override { return 50 + ToInt(Type); }

  void ShowExplosionFx(FxPool& fxPool) override;

  const char* TypeName() const override { return "CollectableBubble"; }
};

}  // namespace KorrinMirthbay
