#pragma once
// A colour bubble that carries a collectable: it also counts toward the collectables goal when
// it leaves the board.
#include "bubbles/ColorBubble.h"

namespace KorrinMirthbay {

class ZeriZediBubble : public ColorBubble {
public:
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::ZeriZedi; }
  PieceKind Kind() const override { return PieceKind::ZeriZedi; }
  std::int32_t TileCode() const override { return ToInt(CoverType) * 100 + 60 + ToInt(Type); }
  const char* TypeName() const override { return "ZeriZediBubble"; }
};

}  // namespace KorrinMirthbay
