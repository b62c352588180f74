#pragma once
// Paints the effects, the interface (buttons, icons, bars, badges, panels), the sky and the
// mascot. Interface pictures are drawn at the 1080 x 1920 reference size.
#include "content/ArtSink.h"

namespace KorrinMirthbay::content {

class InterfaceArtist {
public:
  InterfaceArtist() = delete;
  static void PaintAll(ArtSink& sink);

  static void PaintEffects(ArtSink& sink);
  static void PaintIcons(ArtSink& sink);
  static void PaintBars(ArtSink& sink);
  static void PaintBackground(ArtSink& sink);
  static void PaintMascot(ArtSink& sink);
};

}  // namespace KorrinMirthbay::content
