#pragma once
// Small list helpers of the piece rules: a row of the board, membership, append without repeats.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "level/Level.h"

namespace KorrinMirthbay {

class Bubble;

class PieceLists {
public:
  PieceLists() = delete;

  // The pieces of one row in play, left to right (none for a row outside the board).
  static std::vector<Bubble*> Row(const Level& level, std::int32_t row) {
    std::vector<Bubble*> pieces;
    for (std::int32_t column = 0; column < level.RowWidth(row); ++column) {
      if (Bubble* piece = level.GetTile(row, column)) pieces.push_back(piece);
    }
    return pieces;
  }

  template <typename T>
  static bool Contains(const std::vector<T*>& list, const Bubble* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
  }

  static void AppendOnce(std::vector<Bubble*>& list, Bubble* piece) {
    if (piece && !Contains(list, piece)) list.push_back(piece);
  }
};

}  // namespace KorrinMirthbay
