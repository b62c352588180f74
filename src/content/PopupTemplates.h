#pragma once
// Registers the popup templates of the game by resource path ("Popups/Win", ...), each built
// with the shared popup look (PopupLook).
#include "content/SceneNames.h"

namespace KorrinMirthbay::content {

class PopupTemplates {
public:
  PopupTemplates() = delete;
  // Every popup below.
  static void RegisterAll();
  // "Popups/AlertPopup", "Popups/Alert", "Popups/Info", "Popups/TipsMessage".
  static void RegisterMessagePopups();
  // "Popups/LevelGoalsPopup", "Popups/Win", "Popups/Lose", "Popups/OutOfBubblesPopup".
  static void RegisterEndFlowPopups();
  // "Popups/Pause", "Popups/Settings".
  static void RegisterPauseAndSettingsPopups();

  // Where leaving a level leads: the level map, from which levels are chosen.
  static constexpr const char* LevelMapScene = kLevelMapSceneName;
};

}  // namespace KorrinMirthbay::content
