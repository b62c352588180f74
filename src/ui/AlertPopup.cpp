/*
 * Moves a message into the popup's label, or drops it when no label is set.
 */
#include "ui/AlertPopup.h"

#include "engine/Text.h"

namespace KorrinMirthbay {

void AlertPopup::SetText(engine::LocalizedText text) {
  if (textLabel) textLabel->SetText(std::move(text));
}

}  // namespace KorrinMirthbay
