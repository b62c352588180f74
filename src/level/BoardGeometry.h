#pragma once
// The spacing of the hexagonal grid: neighbouring tiles overlap, so rows and columns sit closer
// than a tile's size.
namespace KorrinMirthbay {

struct BoardGeometry {
  static constexpr float TileWidthMultiplier = 0.91f;
  static constexpr float TileHeightMultiplier = 0.85f;
};

}  // namespace KorrinMirthbay
