#pragma once
// The language choice of the settings: one button per shipped language, each named in its
// own language. A tap switches the whole game at once, keeps the choice in the save and
// closes the list.
#include <string>

#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class LanguagePopup : public Popup {
public:
  static constexpr const char* Path = PopupIds::Language;
  // The object name of a language's button: "Language_de", "Language_pt_BR".
  static std::string ButtonName(const std::string& code) { return "Language_" + code; }

  void OnLanguageButtonPressed(const std::string& code);
  const char* TypeName() const override { return "LanguagePopup"; }
};

}  // namespace KorrinMirthbay
