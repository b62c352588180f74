#pragma once
// Paints the pictures every popup shares: the rounded panel with its light border (a
// nine-slice), the title ribbons, the big glossy buttons, the round close button and the
// small icons that sit on buttons (play, replay, home, music, sound, ticks and crosses).
#include "content/ArtSink.h"

namespace KorrinMirthbay::content {

class PopupArtist {
public:
  PopupArtist() = delete;
  static void PaintAll(ArtSink& sink);

  // Nine-slice border of the panel and button pictures, in pixels.
  static constexpr float PanelBorder = 56.0f;
  static constexpr float ButtonBorder = 44.0f;
  static constexpr float RibbonBorder = 60.0f;
};

}  // namespace KorrinMirthbay::content
