/*
 * Turns a level's rows, columns and tile codes into world positions and placed pieces. Measure
 * gives the board's size, TileCentres turns that layout into a grid of centres, and PlacePieces
 * walks the grid and the level's tile codes together. The anchor has to be in the layout before
 * TileCentres runs, because the heights are worked out from it. RoomUnderBar and ShownTopRowY
 * settle how far the board is lowered to clear the top bar. Nothing is kept between calls.
 */
#include "play/BoardBuilder.h"

#include <algorithm>

#include "bubbles/BubbleFactory.h"
#include "bubbles/GameplayConstants.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "level/BoardGeometry.h"
#include "level/Bubble.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "level/LevelRow.h"

namespace KorrinMirthbay {

ScreenLayoutInfo BoardBuilder::Measure(std::int32_t rows, std::int32_t columns, float tileWidth, float tileHeight,
                                       float anchorY) {
  ScreenLayoutInfo layout;
  layout.TileWidth = tileWidth;
  layout.TileHeight = tileHeight;
  layout.TotalWidth = (tileWidth * static_cast<float>(columns)) * BoardGeometry::TileWidthMultiplier;
  layout.TotalHeight = (tileHeight * static_cast<float>(rows)) * BoardGeometry::TileHeightMultiplier;
  layout.AnchorY = anchorY;
  return layout;
}

BoardBuilder::TilePositions BoardBuilder::TileCentres(std::int32_t rows, std::int32_t columns,
                                                      const ScreenLayoutInfo& layout) {
  const float wm = BoardGeometry::TileWidthMultiplier;
  const float hm = BoardGeometry::TileHeightMultiplier;
  TilePositions positions;
  positions.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
  for (std::int32_t r = 0; r < rows; ++r) {
    std::vector<engine::Vector2>& row = positions.emplace_back(static_cast<std::size_t>(columns - (r % 2)));
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Computed in two steps, grid offset first, as the board queries do, so both give the
      // same floats.
      const float x = (r % 2 == 1 ? layout.TileWidth * 0.5f : 0.0f) + (layout.TileWidth * static_cast<float>(c)) * wm;
      // Rows count downwards, so y falls as r grows and row 0 gets an offset of zero.
      const float y = (layout.TileHeight * static_cast<float>(-r)) * hm;
      row[c] = {x - layout.TotalWidth * 0.5f + (layout.TileWidth * wm) * 0.5f,
                (layout.AnchorY + layout.TotalHeight) + y};
    }
  }
  return positions;
}

float BoardBuilder::OrthographicSizeFor(const ScreenLayoutInfo& layout, int screenWidth, int screenHeight) {
  // Half the width times height over width gives the half height: a board 10 wide on a 1000 x 2000
  // screen gives 10 x 1.02 x 2 x 0.5 = 10.2.
  return layout.TotalWidth * 1.02f * (static_cast<float>(screenHeight) / static_cast<float>(screenWidth)) * 0.5f;
}

BoardBuilder::TopRowRoom BoardBuilder::RoomUnderBar(const engine::Camera& camera, float reach) {
  const auto height = static_cast<float>(camera.PixelHeight());
  TopRowRoom room;
  room.BarY = camera.ScreenToWorldPoint({0.0f, (1.0f - GameplayConstants::TopBarHeight) * height, 0.0f}).y;
  room.WindowTopY = camera.ScreenToWorldPoint({0.0f, height, 0.0f}).y;
  room.Reach = reach;
  return room;
}

// With the bar at 4, the window top at 5 and a reach of 0.5, a row hung at 4 is shown at 3.5. One
// hung at 5.5 stays there, or is shown at 5 if the board was already lowered by 0.5.
float BoardBuilder::ShownTopRowY(float hungTopY, const TopRowRoom& room, float lowered) {
  const float underBar = room.BarY - room.Reach;
  const float shown = hungTopY - room.Reach >= room.WindowTopY ? hungTopY : std::min(hungTopY, underBar);
  // The lowering kept from before, no more than brings the top row down to just below the bar.
  const float kept = std::min(lowered, hungTopY - underBar);
  return std::min(shown, hungTopY - kept);
}

void BoardBuilder::PlacePieces(Level& level, const LevelInfo& levelInfo, const TilePositions& positions,
                               BubbleFactory& factory) {
  // The shortest of the three grids sets the limit, so a level whose sizes disagree leaves slots
  // unfilled instead of reading past an end.
  for (std::size_t r = 0; r < positions.size() && r < levelInfo.Tiles.size() && r < level.Tiles.size(); ++r) {
    for (std::size_t c = 0; c < positions[r].size() && c < level.Tiles[r].size(); ++c) {
      const std::int32_t code = c < LevelRow::kMaxColumns ? levelInfo.Tiles[r].Tiles[c] : 0;
      Bubble* bubble = factory.CreateBubble(code);
      // A code for which the factory gives no piece leaves the slot as it was.
      if (!bubble) continue;
      const engine::Vector2 p = positions[r][c];
      bubble->GetTransform().SetPosition({p.x, p.y, 0.0f});
      level.Tiles[r][c] = bubble;
      bubble->Row = static_cast<std::int32_t>(r);
      bubble->Column = static_cast<std::int32_t>(c);
    }
  }
}

}  // namespace KorrinMirthbay
