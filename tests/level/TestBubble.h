#pragma once
// A board piece for query tests: a colour bubble when given a colour, a blocker-like piece
// otherwise. Boards own their test pieces through TestBoard.
#include <memory>
#include <optional>
#include <vector>

#include "level/Bubble.h"
#include "level/Level.h"

namespace KorrinMirthbay::testing {

class TestBubble : public Bubble {
public:
  explicit TestBubble(std::optional<ColorBubbleType> matchColor) : color(matchColor) {}
  std::optional<ColorBubbleType> MatchColor() const override { return color; }
  PieceKind Kind() const override { return PieceKind::Plain; }

private:
  std::optional<ColorBubbleType> color;
};

// A Level plus the pieces placed on it.
class TestBoard {
public:
  TestBoard(int rows, int columns) : level(rows, columns) {}

  Bubble* Place(int row, int column, std::optional<ColorBubbleType> color = ColorBubbleType::Red) {
    pieces.push_back(std::make_unique<TestBubble>(color));
    Bubble* piece = pieces.back().get();
    piece->Row = row;
    piece->Column = column;
    level.Tiles.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = piece;
    return piece;
  }
  // A piece that is on no slot of the board (a shot in flight).
  Bubble* Loose(int row, int column, std::optional<ColorBubbleType> color = ColorBubbleType::Red) {
    pieces.push_back(std::make_unique<TestBubble>(color));
    pieces.back()->Row = row;
    pieces.back()->Column = column;
    return pieces.back().get();
  }
  // Fills every slot in play with the colour.
  void Fill(std::optional<ColorBubbleType> color) {
    for (int r = 0; r < level.Rows; ++r) {
      for (int c = 0; c < level.RowWidth(r); ++c) Place(r, c, color);
    }
  }

  Level level;

private:
  std::vector<std::unique_ptr<TestBubble>> pieces;
};

}  // namespace KorrinMirthbay::testing
