#pragma once
// A static page about the game. Its close button closes it: a popup the player cannot leave
// would hold the screen below it for good.
#include "ui/Popup.h"

namespace KorrinMirthbay {

class InfoPopup : public Popup {
public:
  void OnCloseButtonPressed() { Close(); }
  const char* TypeName() const override { return "InfoPopup"; }
};

}  // namespace KorrinMirthbay
