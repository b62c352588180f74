#include "ui/ConfirmationPopup.h"

#include "engine/ui/Text.h"

namespace KorrinMirthbay {

void ConfirmationPopup::SetInfo(const std::string& primary, const std::string& secondary,
                                std::function<void()> onAccept) {
  if (primaryText) primaryText->SetText(primary);
  if (secondaryText) secondaryText->SetText(secondary);
  onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::OnAcceptButtonPressed() {
  // The action may close this popup; run a copy so it outlives the component.
  if (auto action = onAcceptAction) action();
}

}  // namespace KorrinMirthbay
