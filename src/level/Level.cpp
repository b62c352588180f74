/*
 * Keeps the board as rows of piece pointers and answers bounds-checked questions about it. The
 * constructor lays out the rows by parity and adds the spare row; GetTile and GetGround stop at
 * Rows and so pass over the spare until AddBottomRow raises Rows to take it in.
 */
#include "level/Level.h"

#include <algorithm>

namespace KorrinMirthbay {

Level::Level(std::int32_t rows, std::int32_t columns)
    : Rows(rows), Columns(columns), evenWidth(columns), oddWidth(columns - 1) {
  const std::int32_t rowCount = std::max(rows, 0);
  Tiles.reserve(static_cast<std::size_t>(rowCount) + 1);
  for (std::int32_t r = 0; r < rowCount; ++r) {
    // Clamped because a board of 0 columns gives odd rows a width of -1, which would convert to a
    // huge size.
    Tiles.emplace_back(static_cast<std::size_t>(std::max(RowWidth(r), 0)), nullptr);
  }
  Tiles.emplace_back(static_cast<std::size_t>(std::max(columns, 0)), nullptr);
}

Bubble* Level::GetTile(std::int32_t row, std::int32_t column) const {
  if (row < 0 || row >= Rows || column < 0 || column >= RowWidth(row)) return nullptr;
  if (static_cast<std::size_t>(row) >= Tiles.size()) return nullptr;
  const auto& tiles = Tiles[static_cast<std::size_t>(row)];
  // A row shorter than its parity's width (only when a caller reshaped Tiles) reads as empty.
  return static_cast<std::size_t>(column) < tiles.size() ? tiles[static_cast<std::size_t>(column)] : nullptr;
}

bool Level::IsValidTile(std::int32_t row, std::int32_t column) const { return column >= 0 && column < RowWidth(row); }

void Level::AddBottomRow() {
  Tiles.emplace_back(static_cast<std::size_t>(std::max(Columns, 0)), nullptr);
  // Built with 3 rows, Tiles holds 4; the first call makes that 5 and Rows 5, so the old spare row
  // comes into play together with the new one.
  Rows = static_cast<std::int32_t>(Tiles.size());
}

std::int32_t Level::GetGround() const {
  // Tiles and Rows are public and may disagree, so the scan starts inside both.
  const std::int32_t last = std::min(Rows, static_cast<std::int32_t>(Tiles.size())) - 1;
  for (std::int32_t r = last; r >= 0; --r) {
    const auto& tiles = Tiles[static_cast<std::size_t>(r)];
    if (std::any_of(tiles.begin(), tiles.end(), [](const Bubble* b) { return b != nullptr; })) return r;
  }
  return -1;
}

std::string Level::ToString() const {
  std::string text;
  for (const auto& row : Tiles) {
    for (const Bubble* bubble : row) text += bubble ? 'X' : 'O';
    text += '\n';
  }
  return text;
}

}  // namespace KorrinMirthbay
