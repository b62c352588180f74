/*
 * Plays one settled shot out on a private copy of the tile codes and turns the counted effects
 * into a score. Simulate places the shot, then follows one of three paths: the energy blast, the
 * boosters it touches, or the colour match with clouds and prisms handled first. The paths share
 * one BotOutcome that CodeBoard adds to. Hanging pieces are dropped only afterwards, and depth and
 * win come last, since they depend on what is left and on the fish of both stages.
 */
#include "app/ShotValuer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "level/TileCode.h"

namespace KorrinMirthbay {

namespace {

using Cell = std::pair<std::int32_t, std::int32_t>;

// The board holds the codes the pieces answer; TileCode reads them.
bool IsColour(std::int32_t code) { return TileCode(code).Color().has_value(); }
// Answers -1 for no colour. Two colourless codes therefore compare equal, which is why Group and
// BoosterReach test the colour before matching by it.
std::int32_t ColourOf(std::int32_t code) {
  const std::optional<ColorBubbleType> colour = TileCode(code).Color();
  return colour ? ToInt(*colour) : -1;
}
std::int32_t Kind(std::int32_t code) { return TileCode(code).KindDigits(); }
bool IsFish(std::int32_t code) { return TileCode(code).CarriesCollectable(); }

// The board as codes, changed as the shot's effects are applied.
class CodeBoard {
public:
  explicit CodeBoard(const BotBoard& b) : board(b) {
    for (const auto& row : b.Slots) {
      std::vector<std::int32_t> codes;
      codes.reserve(row.size());
      for (const BotSlot& slot : row) codes.push_back(slot.Code);
      tiles.push_back(std::move(codes));
    }
  }

  std::int32_t Rows() const { return static_cast<std::int32_t>(tiles.size()); }
  bool InRange(std::int32_t r, std::int32_t c) const { return r >= 0 && r < Rows() && c >= 0 && c < board.RowWidth(r); }
  // Slots outside the board read as empty, so neighbour lists can be used unfiltered, and a
  // non-zero answer also proves that the indices fit.
  std::int32_t At(std::int32_t r, std::int32_t c) const { return InRange(r, c) ? tiles[r][c] : 0; }
  void Set(std::int32_t r, std::int32_t c, std::int32_t code) {
    if (InRange(r, c)) tiles[r][c] = code;
  }

  std::vector<Cell> Occupied(const std::vector<Cell>& slots) const {
    std::vector<Cell> out;
    for (const Cell& s : slots) {
      if (At(s.first, s.second) != 0) out.push_back(s);
    }
    return out;
  }

  // Prisms against the slot, and the prisms joined to them, take the colour code.
  int PaintPrisms(std::int32_t r, std::int32_t c, std::int32_t colour) {
    std::vector<Cell> prisms;
    for (const Cell& n : BotBoard::NeighbourSlots(r, c)) {
      if (Kind(At(n.first, n.second)) == 34) prisms.push_back(n);
    }
    // Walked by index because the list grows on the way and push_back may move its storage.
    // Painting waits until the search is over, since it overwrites the kind the search looks for.
    for (std::size_t i = 0; i < prisms.size(); ++i) {
      for (const Cell& n : BotBoard::NeighbourSlots(prisms[i].first, prisms[i].second)) {
        if (Kind(At(n.first, n.second)) == 34 && std::find(prisms.begin(), prisms.end(), n) == prisms.end())
          prisms.push_back(n);
      }
    }
    for (const Cell& p : prisms) Set(p.first, p.second, colour);
    return static_cast<int>(prisms.size());
  }

  // The connected pieces of the colour at (r, c), that slot first; empty when it has no colour. A
  // slot joins the group as soon as it is pushed, so none is stacked twice.
  std::vector<Cell> Group(std::int32_t r, std::int32_t c) const {
    std::vector<Cell> group;
    const std::int32_t colour = ColourOf(At(r, c));
    if (colour < 0) return group;
    std::vector<Cell> stack{{r, c}};
    group.push_back({r, c});
    while (!stack.empty()) {
      Cell cell = stack.back();
      stack.pop_back();
      for (const Cell& n : BotBoard::NeighbourSlots(cell.first, cell.second)) {
        if (ColourOf(At(n.first, n.second)) != colour) continue;
        if (std::find(group.begin(), group.end(), n) != group.end()) continue;
        group.push_back(n);
        stack.push_back(n);
      }
    }
    return group;
  }

  // What a booster at (r, c) takes with it, itself included.
  std::vector<Cell> BoosterReach(std::int32_t r, std::int32_t c, std::int32_t shotColour) const {
    std::vector<Cell> reach;
    switch (Kind(At(r, c))) {
      case 20: reach = Occupied(BotBoard::NeighbourSlots(r, c)); break;
      case 21:
        for (std::int32_t k = 0; k < board.RowWidth(r); ++k) {
          if (At(r, k) != 0 && k != c) reach.push_back({r, k});
        }
        break;
      case 22:
        for (std::int32_t rr = 0; rr < Rows(); ++rr) {
          for (std::int32_t k = 0; k < board.RowWidth(rr); ++k) {
            // Without the test for a positive colour, the -1 of an energy shot would match every
            // slot that has no colour.
            if (shotColour > 0 && ColourOf(At(rr, k)) == shotColour) reach.push_back({rr, k});
          }
        }
        break;
      default: break;
    }
    reach.push_back({r, c});
    return reach;
  }

  // Removes a batch in place with the destruction rules; boosters in it chain.
  void Destroy(const std::vector<Cell>& batch, std::int32_t shotColour, BotOutcome& out) {
    std::vector<Cell> pending = batch;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      // Copied, not referenced: chained boosters append to pending below, which may move its
      // storage.
      auto [r, c] = pending[i];
      std::int32_t code = At(r, c);
      if (code == 0) continue;
      const std::int32_t kind = Kind(code);
      if (kind == 31) continue;  // iron stays
      // Ice takes the hit instead of the piece: a code of 103 would be left as 3, still on the
      // board and not counted as popped. A second booster reaching it in a later call can then pop
      // it.
      if (IsColour(code) && TileCode(code).Cover() == ToInt(CoverType::Ice)) {
        Set(r, c, code - 100);
        ++out.Covers;
        continue;
      }
      if (IsColour(code)) {
        if (TileCode(code).Cover() == ToInt(CoverType::Cloud)) ++out.Covers;
        for (const Cell& n : BotBoard::NeighbourSlots(r, c)) {
          std::int32_t nk = Kind(At(n.first, n.second));
          // Neighbours already in the batch are left to their own turn, so they are not counted
          // twice. Kind 30 goes at once; kind 32 stays on the board and takes the popped piece's
          // colour.
          if (nk == 30 && std::find(pending.begin(), pending.end(), n) == pending.end()) {
            Set(n.first, n.second, 0);
            ++out.Blockers;
            ++out.Popped;
          } else if (nk == 32 && std::find(pending.begin(), pending.end(), n) == pending.end()) {
            Set(n.first, n.second, ColourOf(code));
            ++out.Blockers;
          }
        }
        if (IsFish(code)) ++out.Fish;
      } else if (kind >= 30 && kind <= 39) {
        ++out.Blockers;
      }
      if (r == 0 && c < static_cast<std::int32_t>(board.Leaves.size()) && board.Leaves[static_cast<std::size_t>(c)] &&
          !leafTaken[static_cast<std::size_t>(c)]) {
        leafTaken[static_cast<std::size_t>(c)] = true;
        ++out.Leaves;
      }
      // Has to come before the slot is cleared, because BoosterReach reads the booster's kind from
      // the board and would find only the slot itself afterwards.
      if (kind >= 20 && kind <= 29) {
        for (const Cell& more : BoosterReach(r, c, shotColour)) {
          if (std::find(pending.begin(), pending.end(), more) == pending.end()) pending.push_back(more);
        }
      }
      Set(r, c, 0);
      ++out.Popped;
    }
  }

  // Drops whatever no longer hangs from row 0, except islands held by a sticky blocker.
  void DropFloating(BotOutcome& out) {
    std::vector<std::vector<bool>> seen;
    for (const auto& row : tiles) seen.emplace_back(row.size(), false);
    for (std::int32_t r = 0; r < Rows(); ++r) {
      for (std::int32_t c = 0; c < board.RowWidth(r); ++c) {
        if (At(r, c) == 0 || seen[r][c]) continue;
        std::vector<Cell> island{{r, c}};
        seen[r][c] = true;
        bool anchored = r == 0, sticky = false;
        for (std::size_t i = 0; i < island.size(); ++i) {
          auto [ir, ic] = island[i];
          anchored = anchored || ir == 0;
          sticky = sticky || Kind(At(ir, ic)) == 33;
          for (const Cell& n : BotBoard::NeighbourSlots(ir, ic)) {
            if (At(n.first, n.second) == 0 || seen[n.first][n.second]) continue;
            seen[n.first][n.second] = true;
            island.push_back(n);
          }
        }
        // A sticky piece needs company: alone it falls, with one attached piece both stay. Islands
        // are whole connected groups, so dropping one cannot loosen another.
        if (anchored || (sticky && island.size() >= 2)) continue;
        for (const auto& [ir, ic] : island) {
          // Falling pieces set nothing off: boosters do not chain and ice does not protect. Iron,
          // which Destroy leaves alone, falls too and counts as a blocker.
          std::int32_t code = At(ir, ic);
          if (IsFish(code)) ++out.Fish;
          if (Kind(code) >= 30 && Kind(code) <= 39) ++out.Blockers;
          Set(ir, ic, 0);
          ++out.Dropped;
        }
      }
    }
  }

  std::int32_t Ground() const {
    for (std::int32_t r = Rows() - 1; r >= 0; --r) {
      for (std::int32_t code : tiles[r]) {
        if (code != 0) return r;
      }
    }
    return -1;
  }

private:
  // Kept by reference for the row widths and leaves, so the board must outlive this object;
  // changes go to tiles only.
  const BotBoard& board;
  std::vector<std::vector<std::int32_t>> tiles;
  std::vector<bool> leafTaken = std::vector<bool>(10, false);
};

}  // namespace

BotOutcome ShotValuer::Simulate(const BotBoard& board, const BotLanding& landing, std::int32_t shotCode, bool energy) {
  BotOutcome out;
  CodeBoard codes(board);
  // Measured before the shot is placed, so that its own row counts. If the lowest piece was in row
  // 5 and the shot stays in row 6, Deeper becomes 1.
  const std::int32_t groundBefore = codes.Ground();
  const std::int32_t r = landing.Row, c = landing.Column;
  const std::int32_t shotColour = energy ? -1 : ColourOf(shotCode);
  // The energy bubble needs some non-zero code: Destroy skips empty slots, and the later
  // subtraction from Popped would then take off a real piece.
  codes.Set(r, c, energy ? 1 : shotCode);
  if (energy) {
    // Everything reachable through occupied slots in two steps, the shot included.
    std::vector<Cell> reach{{r, c}};
    for (int ring = 0; ring < 2; ++ring) {
      // Growing a copy keeps each pass to one step outwards, and keeps the list being walked
      // unchanged.
      std::vector<Cell> grown = reach;
      for (const Cell& cell : reach) {
        for (const Cell& n : codes.Occupied(BotBoard::NeighbourSlots(cell.first, cell.second))) {
          if (std::find(grown.begin(), grown.end(), n) == grown.end()) grown.push_back(n);
        }
      }
      reach = grown;
    }
    codes.Destroy(reach, shotColour, out);
    --out.Popped;  // the energy bubble itself
  } else {
    std::vector<Cell> boosters;
    for (const Cell& n : codes.Occupied(BotBoard::NeighbourSlots(r, c))) {
      if (Kind(codes.At(n.first, n.second)) >= 20 && Kind(codes.At(n.first, n.second)) <= 29) boosters.push_back(n);
    }
    if (!boosters.empty()) {
      // The shot goes with the boosters it touched; it is no piece of the board's to count.
      codes.Set(r, c, 0);
      // A booster already set off by an earlier one has an empty slot by now; its reach is just
      // that slot, which Destroy skips.
      for (const Cell& b : boosters) codes.Destroy(codes.BoosterReach(b.first, b.second, shotColour), shotColour, out);
    } else {
      for (const Cell& n : codes.Occupied(BotBoard::NeighbourSlots(r, c))) {
        std::int32_t code = codes.At(n.first, n.second);
        // The cloud comes off whether or not a group forms. With it gone from the code, Destroy
        // does not count the same cover again.
        if (IsColour(code) && TileCode(code).Cover() == ToInt(CoverType::Cloud)) {
          codes.Set(n.first, n.second, code - 200);
          ++out.Covers;
        }
      }
      // Painting comes before Group, so the group is formed from the board as painted.
      if (shotColour > 0) out.Prisms = codes.PaintPrisms(r, c, shotColour);
      std::vector<Cell> group = codes.Group(r, c);
      // The group includes the shot. Beside two plain pieces of its colour it makes 3; Destroy
      // counts 3 popped, and taking the shot off leaves 2.
      if (group.size() >= 3) {
        codes.Destroy(group, shotColour, out);
        --out.Popped;  // the shot itself is no piece of the board's
      } else {
        out.GroupAfter = static_cast<int>(group.size());
        for (const Cell& n : codes.Occupied(BotBoard::NeighbourSlots(r, c))) {
          if (ColourOf(codes.At(n.first, n.second)) != shotColour) ++out.Buried;
        }
      }
    }
  }
  codes.DropFloating(out);
  out.Deeper = std::max(0, codes.Ground() - groundBefore);
  // With no fish left to collect, no shot counts as a win.
  out.Wins = board.FishLeft > 0 && out.Fish >= board.FishLeft;
  return out;
}

double ShotValuer::Value(const BotOutcome& o) {
  if (o.Wins) return 1000.0;
  // Prisms carries no weight here. One fish, 2 popped and 3 dropped give 12 + 2 + 4.8 = 18.8; a
  // pair that buries 3 pieces and goes one row deeper gives 0.9 - 1.05 - 0.8 = -0.95.
  double value = 12.0 * o.Fish + 1.0 * o.Popped + 1.6 * o.Dropped + 2.5 * o.Leaves + 1.5 * o.Blockers + 0.8 * o.Covers;
  if (o.GroupAfter == 2) value += 0.9;
  value -= 0.35 * o.Buried;
  value -= 0.8 * o.Deeper;
  return value;
}

}  // namespace KorrinMirthbay
