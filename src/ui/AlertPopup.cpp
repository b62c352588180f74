#include "ui/AlertPopup.h"

#include "engine/ui/Text.h"

namespace KorrinMirthbay {

void AlertPopup::SetText(const std::string& text) {
  if (textLabel) textLabel->SetText(text);
}

}  // namespace KorrinMirthbay
