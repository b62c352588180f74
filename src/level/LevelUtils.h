#pragma once
// Queries over the board grid. The order of every result is part of the behaviour: it decides
// the order in which pieces are destroyed, collected and animated. No query changes the board.
#include <cstdint>
#include <vector>

#include "engine/platform/Math.h"
#include "level/BubbleSet.h"
#include "level/Level.h"
#include "level/ScreenLayoutInfo.h"

namespace KorrinMirthbay {

class Bubble;

class LevelUtils {
public:
  LevelUtils() = delete;

  // A slot where a shot bubble may come to rest, with the world position of its centre.
  struct EmptyTileInfo {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    engine::Vector2 Position;
  };

  // The occupied direct neighbours: upper left, upper right, left, right, lower left, lower right.
  static std::vector<Bubble*> GetNeighbours(const Level& level, const Bubble* bubble);
  // Whether any of the six slots around (row, column) holds a piece.
  static bool HasOccupiedNeighbour(const Level& level, std::int32_t row, std::int32_t column);
  // The bubble's own slot, then its direct neighbours.
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble* bubble);
  // What is reachable through occupied slots in `radius` steps, in expansion order.
  static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble* bubble, int radius);
  // The occupied slots at exactly `radius` hexagonal steps; radius 0 is the bubble itself.
  static std::vector<Bubble*> GetRing(const Level& level, Bubble* bubble, int radius);
  // Appends the piece at (row, column) if there is one and the list does not hold it yet.
  static void AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, std::int32_t row, std::int32_t column);
  // The same-colour group of a colour bubble in depth-first order, the bubble first; a piece
  // that is not a colour bubble has no group (empty list).
  static std::vector<Bubble*> GetMatches(const Level& level, Bubble* colorBubble);
  // GetMatches and FindFloatingIslands by a plain search that holds for any board, pieces off
  // the slots they name included; the two above answer the same from a faster table wherever
  // every piece sits in its own slot.
  static std::vector<Bubble*> SearchMatches(const Level& level, Bubble* colorBubble);
  static std::vector<std::vector<Bubble*>> SearchFloatingIslands(const Level& level);
  // The connected group holding the bubble, in the order popped from the search stack; every
  // piece it reaches is added to `processed`.
  static std::vector<Bubble*> FindIsland(const Level& level, Bubble* bubble, BubbleSet& processed);
  // The groups with no member in row 0, in the order of their first slot.
  static std::vector<std::vector<Bubble*>> FindFloatingIslands(const Level& level);
  // Empty slots among (row, column) and its six neighbours whose column fits the row's parity;
  // rows above and below the grid count (the caller skips negative rows).
  static std::vector<EmptyTileInfo> GetEmptyNeighbours(const Level& level, std::int32_t row, std::int32_t column,
                                                       ScreenLayoutInfo layoutInfo);
  static EmptyTileInfo GenerateEmptyTileInfo(ScreenLayoutInfo layoutInfo, std::int32_t row, std::int32_t column);
  // World position of a slot's centre: from the layout's anchor, plus the stored scrolled height.
  static engine::Vector2 CalculatePosition(ScreenLayoutInfo layoutInfo, std::int32_t row, std::int32_t column);
};

}  // namespace KorrinMirthbay
