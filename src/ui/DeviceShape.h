#pragma once
// Whether the display is laid out as a tablet: a diagonal of at least 7 inches.
namespace KorrinMirthbay {

class DeviceShape {
public:
  DeviceShape() = delete;
  static constexpr float TabletDiagonalInches = 7.0f;
  static bool IsTablet(int widthPixels, int heightPixels, float dpi);
  // The running engine's display; logs the answer as the screens do.
  static bool IsTabletAndLog();
};

}  // namespace KorrinMirthbay
