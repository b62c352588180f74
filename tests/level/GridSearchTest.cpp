#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "level/Bubble.h"
#include "level/Level.h"
#include "level/LevelUtils.h"

namespace KorrinMirthbay {
namespace {

// A board piece of any kind; only colour bubbles match and connect by a colour, as in the game.
class KindPiece : public Bubble {
public:
  KindPiece(PieceKind pieceKind, std::optional<ColorBubbleType> matchColour) : kind(pieceKind), colour(matchColour) {}
  std::optional<ColorBubbleType> MatchColor() const override { return colour; }
  PieceKind Kind() const override { return kind; }

private:
  PieceKind kind;
  std::optional<ColorBubbleType> colour;
};

// The queries written plainly from what they answer, by Level::GetTile alone.
std::array<std::pair<int, int>, 6> Around(const Bubble& piece) {
  const int r = piece.Row;
  const int c = piece.Column;
  const int s = (r & 1) != 0 ? 1 : 0;
  return {{{r - 1, c - 1 + s}, {r - 1, c + s}, {r, c - 1}, {r, c + 1}, {r + 1, c - 1 + s}, {r + 1, c + s}}};
}

// A piece with a neighbour of its colour joins the group, then the neighbours of that colour
// not in the group yet, depth first in neighbour order; the start is first, or alone.
std::vector<Bubble*> ReferenceMatches(const Level& level, Bubble* start) {
  if (!start->MatchColor()) return {};
  const auto colour = start->MatchColor();
  std::set<const Bubble*> held;
  std::vector<Bubble*> group;
  std::function<void(Bubble*)> enter = [&](Bubble* piece) {
    std::vector<Bubble*> same;
    for (auto [r, c] : Around(*piece)) {
      Bubble* neighbour = level.GetTile(r, c);
      if (neighbour && neighbour->MatchColor() == colour) same.push_back(neighbour);
    }
    if (same.empty()) return;
    if (held.insert(piece).second) group.push_back(piece);
    for (Bubble* neighbour : same) {
      if (!held.count(neighbour)) enter(neighbour);
    }
  };
  enter(start);
  if (held.insert(start).second) group.push_back(start);
  return group;
}

// Groups of joined pieces taken row by row, each in the order popped from a stack; those with no
// piece in row 0 float.
std::vector<std::vector<Bubble*>> ReferenceIslands(const Level& level) {
  std::set<const Bubble*> seen;
  std::vector<std::vector<Bubble*>> floating;
  for (const auto& row : level.Tiles) {
    for (Bubble* first : row) {
      if (!first || !seen.insert(first).second) continue;
      std::vector<Bubble*> island;
      std::vector<Bubble*> stack{first};
      bool hangs = false;
      while (!stack.empty()) {
        Bubble* piece = stack.back();
        stack.pop_back();
        island.push_back(piece);
        hangs = hangs || piece->Row == 0;
        for (auto [r, c] : Around(*piece)) {
          Bubble* neighbour = level.GetTile(r, c);
          if (neighbour && seen.insert(neighbour).second) stack.push_back(neighbour);
        }
      }
      if (!hangs) floating.push_back(island);
    }
  }
  return floating;
}

constexpr std::array kKinds{PieceKind::Plain,       PieceKind::Booster, PieceKind::Blocker,
                            PieceKind::Collectable, PieceKind::Energy,  PieceKind::PurchasableBooster,
                            PieceKind::ZeriZedi,    PieceKind::Color};

struct RandomBoard {
  explicit RandomBoard(Level empty) : level(std::move(empty)) {}
  RandomBoard(std::mt19937& random, int rows, int columns) : level(rows, columns) {
    const int extraRows = static_cast<int>(random() % 3);  // appended rows are full width on odd rows too
    for (int i = 0; i < extraRows; ++i) level.AddBottomRow();
    const int percent = 35 + static_cast<int>(random() % 66);
    const int colours = 1 + static_cast<int>(random() % 6);
    for (std::size_t r = 0; r < level.Tiles.size(); ++r) {
      for (std::size_t c = 0; c < level.Tiles[r].size(); ++c) {
        if (static_cast<int>(random() % 100) >= percent) continue;
        Place(static_cast<int>(r), static_cast<int>(c), Draw(random, colours));
      }
    }
  }
  // Mostly colour bubbles of a few colours, sometimes a piece of another kind.
  std::unique_ptr<KindPiece> Draw(std::mt19937& random, int colours) {
    if (random() % 5 == 0) {
      const PieceKind kind = kKinds[random() % (kKinds.size() - 2)];
      return std::make_unique<KindPiece>(kind, std::nullopt);
    }
    const auto colour = static_cast<ColorBubbleType>(1 + static_cast<int>(random() % static_cast<unsigned>(colours)));
    return std::make_unique<KindPiece>(random() % 4 == 0 ? PieceKind::ZeriZedi : PieceKind::Color, colour);
  }
  Bubble* Place(int row, int column, std::unique_ptr<KindPiece> piece) {
    piece->Row = row;
    piece->Column = column;
    Bubble* placed = piece.get();
    level.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = placed;
    pieces.push_back(std::move(piece));
    return placed;
  }
  Bubble* Loose(int row, int column, std::unique_ptr<KindPiece> piece) {
    piece->Row = row;
    piece->Column = column;
    pieces.push_back(std::move(piece));
    return pieces.back().get();
  }
  std::vector<Bubble*> OnBoard() const {
    std::vector<Bubble*> all;
    for (const auto& row : level.Tiles) {
      for (Bubble* piece : row) {
        if (piece) all.push_back(piece);
      }
    }
    return all;
  }

  Level level;
  std::vector<std::unique_ptr<KindPiece>> pieces;
};

// The queries give the plain answer, order included, on random boards of every piece kind and
// of changing sizes one after another (tall and wide ones too, so stale or short tables would
// show): from every piece, from shots in flight anywhere near the board (over a piece, past the
// widest row, in the spare row), again after pieces are taken off, and on boards where a piece
// names another slot than its own.
TEST(GridSearchTest, QueriesAnswerAsThePlainSearchOnRandomBoards) {
  std::mt19937 random(2026);
  for (int round = 0; round < 240; ++round) {
    const int rows = round % 8 == 7 ? 60 + static_cast<int>(random() % 140) : 1 + static_cast<int>(random() % 16);
    const int columns = 1 + static_cast<int>(random() % 14);
    RandomBoard board(random, rows, columns);
    const int colours = 1 + static_cast<int>(random() % 3);
    if (round % 9 == 4) {
      for (auto& row : board.level.Tiles) {
        for (Bubble* piece : row) {
          if (piece && random() % 7 == 0) piece->Row += 1;
        }
      }
    }
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<Bubble*> starts = board.OnBoard();
      // On the tall boards, a sample of the pieces (each search there is long already).
      std::shuffle(starts.begin(), starts.end(), random);
      starts.resize(std::min<std::size_t>(starts.size(), 80));
      for (int shot = 0; shot < 6; ++shot) {
        const int row = static_cast<int>(random() % board.level.Tiles.size()) - (shot == 0 ? 1 : 0);
        const int column = static_cast<int>(random() % static_cast<unsigned>(columns + 2)) - 1;
        starts.push_back(board.Loose(row, column, board.Draw(random, colours)));
      }
      for (Bubble* start : starts) {
        const std::vector<Bubble*> expected = ReferenceMatches(board.level, start);
        ASSERT_EQ(LevelUtils::GetMatches(board.level, start), expected)
            << "round " << round << " pass " << pass << " from " << start->Row << "," << start->Column;
        ASSERT_EQ(LevelUtils::SearchMatches(board.level, start), expected) << "round " << round;
      }
      const auto expected = ReferenceIslands(board.level);
      ASSERT_EQ(LevelUtils::FindFloatingIslands(board.level), expected) << "round " << round << " pass " << pass;
      ASSERT_EQ(LevelUtils::SearchFloatingIslands(board.level), expected) << "round " << round;
      // Take some pieces off (row 0 among them, so that parts float) and ask again.
      for (auto& row : board.level.Tiles) {
        for (Bubble*& slot : row) {
          if (slot && random() % 4 == 0) slot = nullptr;
        }
      }
    }
  }
}

// A full board of one colour, taller than any level, and one long snake: deep searches run on
// their own stacks and list every piece once, in the plain order.
TEST(GridSearchTest, DeepGroupsAndIslandsOnTallBoards) {
  for (const int rows : {400, 1200}) {
    RandomBoard board(Level(rows, 11));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < board.level.RowWidth(r); ++c) {
        // Even rows full, odd rows joined at alternate ends: one path through the whole board.
        const bool onPath = r % 2 == 0 || c == ((r / 2) % 2 == 0 ? board.level.RowWidth(r) - 1 : 0);
        if (onPath) board.Place(r, c, std::make_unique<KindPiece>(PieceKind::Color, ColorBubbleType::Green));
      }
    }
    Bubble* bottom = board.level.GetTile(rows - 2, 3);
    const auto group = LevelUtils::GetMatches(board.level, bottom);
    EXPECT_EQ(group.size(), board.pieces.size());
    EXPECT_EQ(group, ReferenceMatches(board.level, bottom));
    for (Bubble*& slot : board.level.Tiles[0]) slot = nullptr;
    const auto islands = LevelUtils::FindFloatingIslands(board.level);
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands, ReferenceIslands(board.level));
  }
}

}  // namespace
}  // namespace KorrinMirthbay
