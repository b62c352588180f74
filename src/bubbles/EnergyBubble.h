#pragma once
// SpecialBubble is the energy bubble handed out when the orb is full: where it comes to rest it
// destroys what lies within two steps.
#include "bubbles/Bubble.h"

namespace KorrinMirthbay {

class SpecialBubble : public Bubble {
public:
  const char* TypeName() const override { return "SpecialBubble"; }
};

}  // namespace KorrinMirthbay
