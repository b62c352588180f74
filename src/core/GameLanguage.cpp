/*
 * Picks the start language by falling through the run's code, the saved one and the system's, and
 * saves a player's choice only once the localization has accepted it.
 */
#include "core/GameLanguage.h"

#include "core/ProgressKeys.h"
#include "engine/Localization.h"
#include "engine/Log.h"

namespace KorrinMirthbay {

std::string GameLanguage::StartCode(const std::string& forRun, const std::string& systemCode) {
  // Returned without a lookup; only the saved code is checked here.
  if (!forRun.empty()) return forRun;
  std::string saved = ProgressKeys::Language().Get();
  if (!saved.empty()) {
    if (engine::Localization::Find(saved)) return saved;
    // A damaged or foreign save value must not keep the game from following the system.
    engine::Log::Warning("The saved language \"" + saved + "\" is not one of the game's; the system's is used");
  }
  return systemCode.empty() ? engine::Localization::English : systemCode;
}

bool GameLanguage::Apply(const std::string& code) { return engine::Localization::Current().SetLanguage(code); }

bool GameLanguage::Choose(const std::string& code) {
  // Applying comes first so that a refused code never replaces the saved one.
  if (!Apply(code)) return false;
  ProgressKeys::Language().Set(code);
  return true;
}

}  // namespace KorrinMirthbay
