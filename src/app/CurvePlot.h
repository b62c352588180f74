#pragma once
// A chart of the bot's figures per level for a designer: win rate as bars, mean stars as a
// line, breathers marked, drawn by the game's own renderer offscreen and saved as PNG.
#include <set>
#include <string>
#include <vector>

namespace KorrinMirthbay {

class BotStatistics;

class CurvePlot {
public:
  CurvePlot() = delete;

  static constexpr int Width = 1600;
  static constexpr int Height = 900;

  // False, with the reason in problem, when the picture cannot be drawn or written.
  static bool Write(const std::vector<BotStatistics>& levels, const std::set<int>& breathers, const std::string& path,
                    std::string* problem);
};

}  // namespace KorrinMirthbay
