#pragma once
// The popup of a lost level: the score and the goals, the missed ones crossed.
#include "play/EndGamePopup.h"

namespace KorrinMirthbay {

class LosePopup : public EndGamePopup {
public:
  const char* TypeName() const override { return "LosePopup"; }
};

}  // namespace KorrinMirthbay
