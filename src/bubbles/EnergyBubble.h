#pragma once
// SpecialBubble is the energy bubble handed out when the orb is full: where it comes to rest it
// destroys what lies within two steps.
#include "level/Bubble.h"

namespace KorrinMirthbay {

class SpecialBubble : public Bubble {
public:
  static constexpr bool IsKind(PieceKind kind) { return kind == PieceKind::Energy; }
  PieceKind Kind() const override { return PieceKind::Energy; }
  const char* TypeName() const override { return "SpecialBubble"; }
};

}  // namespace KorrinMirthbay
