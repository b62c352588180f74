#pragma once
// Paints the effects, the interface (buttons, icons, bars, badges, panels), the sky and the
// mascot. Interface pictures are drawn at the 1080 x 1920 reference size.
#include "content/ArtSink.h"

namespace KorrinMirthbay::content {

class InterfaceArtist {
public:
  // The energy orb's fill picture: a disc of radius 78 in 192 pixels, so this share of its
  // height is margin above and below the disc.
  static constexpr float OrbFillSize = 192.0f;
  static constexpr float OrbFillRadius = 78.0f;
  static constexpr float OrbFillDiscInset = (OrbFillSize * 0.5f - OrbFillRadius) / OrbFillSize;
  InterfaceArtist() = delete;
  static void PaintAll(ArtSink& sink);

  static void PaintEffects(ArtSink& sink);
  static void PaintIcons(ArtSink& sink);
  static void PaintBars(ArtSink& sink);
  static void PaintBackground(ArtSink& sink);
  static void PaintMascot(ArtSink& sink);
};

}  // namespace KorrinMirthbay::content
