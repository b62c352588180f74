#pragma once
// A colour bubble that carries a collectable: it also counts toward the collectables goal when
// it leaves the board.
#include "bubbles/ColorBubble.h"

namespace KorrinMirthbay {

class ZeriZediBubble : public ColorBubble {
public:
  const char* TypeName() const override { return "ZeriZediBubble"; }
};

}  // namespace KorrinMirthbay
