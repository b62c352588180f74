#pragma once
// Paints the board pieces: the six colour bubbles with their symbols, the eyes of their face,
// bombs, blockers, the collectable fish, covers, leaves and the special bubbles of the shooter.
#include "content/ArtSink.h"

namespace KorrinMirthbay::content {

class PieceArtist {
public:
  PieceArtist() = delete;
  // Pixel size of one piece picture and the sphere radius inside it; 200 pixels per world unit.
  static constexpr int kSize = 128;
  static constexpr float kRadius = 60.0f;
  static void PaintAll(ArtSink& sink);

  // Sprite names; colour names follow the colour's lower-case name ("bubble/blue").
  static void PaintColorBubbles(ArtSink& sink);
  static void PaintFace(ArtSink& sink);
  static void PaintBoosters(ArtSink& sink);
  static void PaintBlockers(ArtSink& sink);
  static void PaintCollectables(ArtSink& sink);
  static void PaintCovers(ArtSink& sink);
  static void PaintLeaves(ArtSink& sink);
  static void PaintSpecialBubbles(ArtSink& sink);
};

}  // namespace KorrinMirthbay::content
