#pragma once
// Reads what the bot needs from the play screen as it stands between two shots: the pieces
// with their tile codes, centres and trigger sizes, the flight geometry of the held bubble,
// the hand and the fish still to free.
#include "app/BotBoard.h"

namespace KorrinMirthbay {

class GameScreen;

class BotBoardReader {
public:
  BotBoardReader() = delete;
  static BotBoard Read(GameScreen& screen);
};

}  // namespace KorrinMirthbay
