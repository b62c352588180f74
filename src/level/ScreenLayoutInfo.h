#pragma once
// Board layout in world units, computed by the play screen when it builds the board.
namespace KorrinMirthbay {

struct ScreenLayoutInfo {
  float TileWidth = 0.0f;
  float TileHeight = 0.0f;
  // TileWidth x Columns x 0.91
  float TotalWidth = 0.0f;
  // TileHeight x Rows x 0.85
  float TotalHeight = 0.0f;
  // World y of the line the board hangs from: the screen point at the bottom pivot height of the
  // view. Row 0 sits TotalHeight above it (before scrolling).
  float AnchorY = 0.0f;
};

}  // namespace KorrinMirthbay
