#pragma once
// What a shot that settles in a slot would do to the board, worked out on tile codes with the
// game's rules (touched boosters, clouds, prisms, the colour group, ice, stones, voids, pieces left
// hanging and sticky blockers), and what that is worth to a player after the level's fish.
#include <cstdint>

#include "app/BotBoard.h"
#include "app/ShotPredictor.h"

namespace KorrinMirthbay {

struct BotOutcome {
  int Popped = 0;
  int Dropped = 0;
  int Fish = 0;
  int Leaves = 0;
  int Blockers = 0;
  int Covers = 0;
  // Prisms the shot painted its colour.
  int Prisms = 0;
  // The shot joins a group of its colour that stays below three.
  int GroupAfter = 0;
  // Pieces of other colours around the settled shot, which it buries.
  int Buried = 0;
  // Rows the lowest piece moves down by.
  int Deeper = 0;
  bool Wins = false;
};

class ShotValuer {
public:
  ShotValuer() = delete;

  // The outcome of a shot with tile code shotCode (0 for the energy bubble) settling there.
  static BotOutcome Simulate(const BotBoard& board, const BotLanding& landing, std::int32_t shotCode, bool energy);
  // One number to compare shots by; a win is worth more than anything else.
  static double Value(const BotOutcome& outcome);
};

}  // namespace KorrinMirthbay
