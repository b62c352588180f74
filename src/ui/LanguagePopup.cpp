/*
 * Hands the tapped language code to GameLanguage, then closes the popup.
 */
#include "ui/LanguagePopup.h"

#include "core/GameLanguage.h"

namespace KorrinMirthbay {

void LanguagePopup::OnLanguageButtonPressed(const std::string& code) {
  GameLanguage::Choose(code);
  Close();
}

}  // namespace KorrinMirthbay
