#pragma once
// Which language the game speaks: the one given for a run, else the player's choice kept in
// the save, else the system's, else English. A choice in the settings applies at once (every
// text on screen reads its words again) and is kept for the next start.
#include <string>

namespace KorrinMirthbay {

class GameLanguage {
public:
  GameLanguage() = delete;

  // The language a run starts in. forRun and systemCode are codes or "".
  static std::string StartCode(const std::string& forRun, const std::string& systemCode);
  // Switches the current localization to the code; false (English stays) when it cannot.
  static bool Apply(const std::string& code);
  // The player's choice: applied at once and remembered in the save.
  static bool Choose(const std::string& code);
};

}  // namespace KorrinMirthbay
