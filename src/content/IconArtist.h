#pragma once
// Paints the game's application icon at any pixel size: three glossy bubbles of the board's
// colours rising in a rounded tile of bay water. Drawn from shapes, so every size is sharp.
#include "content/PixelPainter.h"

namespace KorrinMirthbay::content {

class IconArtist {
public:
  IconArtist() = delete;
  static PixelPainter Paint(int size);
};

}  // namespace KorrinMirthbay::content
