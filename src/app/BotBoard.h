#pragma once
// What the bot sees of the board before a shot, as plain data: the tile code and centre of
// every slot, the geometry of a shot's flight and the state of the player's hand and goal.
// The bot reads it from the play screen (BotBoardReader); tests write one by hand.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/Math.h"

namespace KorrinMirthbay {

struct BotSlot {
  // Tile code as a level text writes it; 0 for an empty slot.
  std::int32_t Code = 0;
  engine::Vector2 Position;
  // World radius of the piece's trigger; 0 when the piece cannot be touched.
  float Radius = 0.0f;
};

class BotBoard {
public:
  // Slots[row][column] for rows 0 .. Rows (the spare row below the grid included) and
  // Columns columns; odd rows use one column fewer.
  std::vector<std::vector<BotSlot>> Slots;
  std::int32_t Columns = 0;
  // Row above the grid; the landing rule never chooses it.
  std::vector<engine::Vector2> RowAbove;
  // True where a leaf hangs above the column of row 0.
  std::vector<bool> Leaves;

  // The flight: launch point, screen edges, the shot's half sprite width and trigger radius,
  // the distance it moves per physics step, and the trigger strip that catches it at the top.
  engine::Vector2 Origin;
  float LeftX = -3.0f;
  float RightX = 3.0f;
  float ShotHalfWidth = 0.3f;
  float ShotRadius = 0.25f;
  float StepDistance = 0.28f;
  std::optional<engine::Vector2> TopCenter;
  float TopRadius = 0.0f;

  // Tile codes of the held and the next bubble (0 for the energy bubble or none).
  std::int32_t HeldCode = 0;
  std::int32_t NextCode = 0;
  bool HeldIsEnergy = false;
  bool CanSwap = false;
  int BubblesLeft = 0;
  // Fish-carrying bubbles still needed for the goal.
  int FishLeft = 0;

  std::int32_t Rows() const { return static_cast<std::int32_t>(Slots.size()); }
  std::int32_t RowWidth(std::int32_t row) const { return (row & 1) != 0 ? Columns - 1 : Columns; }
  bool InRange(std::int32_t row, std::int32_t column) const {
    return row >= 0 && row < Rows() && column >= 0 && column < RowWidth(row);
  }
  std::int32_t CodeAt(std::int32_t row, std::int32_t column) const {
    return InRange(row, column) ? Slots[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Code : 0;
  }
  // Centre of a slot in world space (row -1 included).
  engine::Vector2 PositionOf(std::int32_t row, std::int32_t column) const;
  // The lowest row holding a piece, or -1.
  std::int32_t Ground() const;

  // The six neighbour slots in the board queries' order: upper left, upper right, left,
  // right, lower left, lower right.
  static std::vector<std::pair<std::int32_t, std::int32_t>> NeighbourSlots(std::int32_t row, std::int32_t column);

  // A board of the game's layout from level-text rows (for tests and tools): tile width 0.598,
  // bottom row just above y = 0, launch point below it.
  static BotBoard FromCodes(const std::vector<std::vector<std::int32_t>>& rows, std::int32_t columns);
};

}  // namespace KorrinMirthbay
