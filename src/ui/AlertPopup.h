#pragma once
// A popup with one message and a button that closes it ("This level does not exist.").
#include <string>

#include "engine/LocalizedText.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace KorrinMirthbay {

class AlertPopup : public Popup {
public:
  engine::Text* textLabel = nullptr;

  void SetText(engine::LocalizedText text);
  void OnButtonPressed() { Close(); }
  void OnCloseButtonPressed() { Close(); }
  const char* TypeName() const override { return "AlertPopup"; }
};

}  // namespace KorrinMirthbay
