#pragma once
// Builds a level's board: where each tile sits on screen, and the pieces in their slots. The
// play screen calls it when a level starts; the board queries place any later row from the same
// layout, so the two must agree (a shot settles where the queries say).
#include <cstdint>
#include <vector>

#include "engine/platform/Math.h"
#include "level/ScreenLayoutInfo.h"

namespace engine {
class Camera;
}

namespace KorrinMirthbay {

class BubbleFactory;
class Level;
class LevelInfo;

class BoardBuilder {
public:
  BoardBuilder() = delete;

  using TilePositions = std::vector<std::vector<engine::Vector2>>;

  // The layout of a rows x columns board of tiles of the given size: TotalWidth and
  // TotalHeight from the grid spacing; AnchorY as given (the caller finds it from its camera).
  static ScreenLayoutInfo Measure(std::int32_t rows, std::int32_t columns, float tileWidth, float tileHeight,
                                  float anchorY = 0.0f);
  // The tile centres: each row is centred across, odd rows are one tile shorter and shifted by
  // half a tile, row 0 hangs TotalHeight above the anchor.
  static TilePositions TileCentres(std::int32_t rows, std::int32_t columns, const ScreenLayoutInfo& layout);
  // The camera's half height that shows the board's width, with 2 % to spare, on a screen of this shape.
  static float OrthographicSizeFor(const ScreenLayoutInfo& layout, int screenWidth, int screenHeight);
  // The room for the top row, world y: the lower edge of the top bar, the top of the window,
  // and how far the top row's pieces (leaves included) reach above its centres.
  struct TopRowRoom {
    float BarY = 0.0f;
    float WindowTopY = 0.0f;
    float Reach = 0.0f;
  };
  static TopRowRoom RoomUnderBar(const engine::Camera& camera, float reach);
  // Where the top row is shown, given the height at which the board's lowest rows would hang it:
  // a top row that would show in the window comes down below the top bar; one still wholly
  // above the window stays there and scrolls into view as the board is cleared.
  // lowered: how far the board is already shown below where it hangs. A board that was brought
  // down keeps that as it grows past the window's top, so that one more row never lifts it
  // under the top bar in one jump; it loses it again only as far as it must to keep its top row
  // below the bar.
  static float ShownTopRowY(float hungTopY, const TopRowRoom& room, float lowered = 0.0f);
  // How far the top row's pieces reach above its centres: half a tile, or a tile and a half
  // where leaves hang above it.
  static float TopRowReach(float tileHeight, bool hasLeaves) { return tileHeight * (hasLeaves ? 1.5f : 0.5f); }
  // Takes a piece for every tile code of the level from the factory and puts it in its slot.
  static void PlacePieces(Level& level, const LevelInfo& levelInfo, const TilePositions& positions,
                          BubbleFactory& factory);
};

}  // namespace KorrinMirthbay
