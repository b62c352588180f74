#include "ui/ConfirmationPopup.h"

#include "engine/Text.h"

namespace KorrinMirthbay {

void ConfirmationPopup::SetInfo(engine::LocalizedText primary, engine::LocalizedText secondary,
                                std::function<void()> onAccept) {
  if (primaryText) primaryText->SetText(std::move(primary));
  if (secondaryText) secondaryText->SetText(std::move(secondary));
  onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::OnAcceptButtonPressed() {
  // The action may close this popup; run a copy so it outlives the component.
  if (auto action = onAcceptAction) action();
}

}  // namespace KorrinMirthbay
