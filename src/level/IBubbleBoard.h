#pragma once
// What a piece needs from the board it is played on: whether it sits in its slot, and where to
// hand a shot that has landed. The match engine implements it; pieces know nothing more of it.
namespace KorrinMirthbay {

class Bubble;

class IBubbleBoard {
public:
  virtual ~IBubbleBoard() = default;

  // True when the board slot at the piece's Row and Column holds this very piece.
  virtual bool IsOnBoard(const Bubble& bubble) const = 0;
  // A shot stopped against a board piece: settle it and resolve what it sets off.
  virtual void HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) = 0;

protected:
  IBubbleBoard() = default;
  IBubbleBoard(const IBubbleBoard&) = default;
  IBubbleBoard& operator=(const IBubbleBoard&) = default;
};

}  // namespace KorrinMirthbay
