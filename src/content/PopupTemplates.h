#pragma once
// Registers the popup templates of the game by resource path ("Popups/Win", ...), each built
// with the shared popup look (PopupLook).
namespace KorrinMirthbay::content {

class PopupTemplates {
public:
  PopupTemplates() = delete;
  // Every popup below.
  static void RegisterAll();
  // "Popups/AlertPopup", "Popups/Alert", "Popups/Info", "Popups/TipsMessage".
  static void RegisterMessagePopups();
};

}  // namespace KorrinMirthbay::content
