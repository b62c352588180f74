#pragma once
// A picture of a level's whole board as the game draws it, unscrolled: the play scene is built
// offscreen, the camera framed on the board from its top line to its lowest row, and the
// interface, the player's hand and the ground left out.
#include <string>

#include "level/LevelInfo.h"

namespace KorrinMirthbay {

class GameConfiguration;

class LevelPicture {
public:
  LevelPicture() = delete;

  static constexpr int DefaultWidth = 720;
  static constexpr int MinWidth = 64;
  static constexpr int MaxWidth = 4096;

  // Height in pixels of a picture of that width: the board's proportions.
  static int HeightFor(const LevelInfo& level, int width);
  // False, with the reason in problem, when the picture cannot be drawn or written.
  static bool Write(const LevelInfo& level, const GameConfiguration& config, const std::string& path, int width,
                    std::string* problem);
};

}  // namespace KorrinMirthbay
